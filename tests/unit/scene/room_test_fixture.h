#pragma once
// A headless game scene cut down to what room navigation and the room rebuild use: "ClassKeeper"
// with the RoomManager and the GameManager, "Rooms", the footer's move buttons and message area,
// the header's room name, a small rooms and objects table, and a room package and a sprite
// package made in a temporary folder. Effects play into the silent audio back end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "unit/shipped_tables.h"

#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "data/content_tables.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"
#include "unit/platform/zip_writer_test_util.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha::test {

// Rows: id, left, back, right, sub, JP, EN. "bg_game09_09" has a row but no layout.
inline constexpr const char* kRoomsTable =
    "bg_game01_01\t\tbg_game01_02\t\t\t脇の間\tSide Chamber\n"
    "bg_game01_02\tbg_game01_03\tbg_game01_01\tbg_game02_04\t\t本堂・仏像\tMain Hall: Buddha\n"
    "bg_game01_03\t\t\tbg_game01_02\t\t本堂・西\tMain Hall: West\n"
    "bg_game01_03a\t\tbg_game01_03\t\tY\t納骨堂\tOssuary\n"
    "bg_game01_03b\t\tbg_game01_03\t\tY\t隠し部屋\tHidden Room\n"
    "bg_game02_04\tbg_game01_02\t\tbg_game09_09\t\t山門\tMountain Gate\n"
    "bg_game09_09\t\tbg_game02_04\t\t\t無い部屋\tMissing Room\n";

// The spot that a layout's view may hold (see LayoutJson): one picture that a place key can take away.
inline constexpr const char* kPicturedSpot = "Event90";

// A room layout as the packages hold them: the main view with its canvas, background and an
// EventArea, and the close-ups named. The EventArea is empty unless a view is named in
// pictures: that view's EventArea holds the spot kPicturedSpot with an "Object" drawn by the
// sprite given.
inline std::string LayoutJson(const std::string& roomId, const std::vector<std::string>& closeUps = {},
                              const std::vector<std::pair<std::string, std::string>>& pictures = {}) {
    auto eventArea = [&pictures](const std::string& name) {
        for (const auto& [viewName, sprite] : pictures) {
            if (viewName != name) continue;
            return std::string("{\"name\": \"EventArea\", \"children\": [{\"name\": \"") + kPicturedSpot +
                   "\", \"children\": [{\"name\": \"Object\", \"components\": [{\"type\": \"SpriteRenderer\", "
                   "\"sprite\": \"" + sprite + "\"}]}]}]}";
        }
        return std::string("{\"name\": \"EventArea\"}");
    };
    auto view = [&eventArea](const std::string& name, bool active) {
        return "{\"name\": \"" + name + "\", \"active\": " + (active ? "true" : "false") +
               ", \"children\": [{\"name\": \"Canvas\", \"rect\": {}, \"components\": [{\"type\": \"Canvas\", "
               "\"renderMode\": \"World\"}], \"children\": [{\"name\": \"Image\", \"rect\": {}, \"components\": "
               "[{\"type\": \"Image\"}]}]}, " + eventArea(name) + "]}";
    };
    std::string json = "{\"name\": \"layout\", \"layer\": \"MainRoom\", \"children\": [" + view(roomId, true);
    for (const std::string& closeUp : closeUps) json += ", " + view(closeUp, false);
    return json + "]}";
}

class RoomSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture content lacks views the game may ask for; the scene stays for the test.
        kuroha::HomeManager::onDamagedContent = [](const std::string&) {};
        kuroha::HomeManager::damagedContent.clear();
        engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::InstallPrefs(engine::Prefs());
        engine::RegisterBuiltinComponents();
        RegisterTouchEventComponent();
        engine::Device::ResetOverrides();
        for (const char* effect : {"se_move_main", "se_openfetters"}) {
            ASSERT_TRUE(test_util::WriteBytes(folder.File(std::string("resources/Audio/SE/") + effect + ".wav"),
                                              test_util::Bytes("RIFF effect")));
        }
        engine::GetResources().SetRoot(folder.Path() + "/resources");
        WritePackages();
        BuildScene();
        // The scene start emptied the tables its fixture package lacks.
        test_util::LoadShippedRuleTables();
        ResetPlay();
    }

    void TearDown() override {
        game = nullptr;
        eng.reset();
        QX2::ContentPackageManager::ResetForTests();
        engine::GetPackageRegistry().UnloadAll(false);
        engine::GetResources().SetRoot(engine::Resources::DefaultRoot());
        engine::Audio::SetBackend(nullptr);
        engine::Device::ResetOverrides();
        RoomItems::Load("");
        ObjectItems::Load("");
    }

    // The room package holds the layouts of the test's rooms; the sprite package two pictures.
    void WritePackages() {
        test_util::ZipWriter layouts;
        layouts.Add("bg_game01_01.json", LayoutJson("bg_game01_01"));
        // A picture in the hall and one in the ossuary close-up, for the rebuild that every move
        // makes of its destination.
        layouts.Add("bg_game01_02.json", LayoutJson("bg_game01_02", {}, {{"bg_game01_02", "kuroha_item901"}}));
        layouts.Add("bg_game01_03.json", LayoutJson("bg_game01_03", {"bg_game01_03a"}, {{"bg_game01_03a", "kuroha_item902"}}));
        layouts.Add("bg_game02_04.json", LayoutJson("bg_game02_04"));
        std::string roomPath = folder.File("Android/ab_kuroha_room");
        ASSERT_TRUE(test_util::WriteBytes(roomPath, layouts.Finish()));
        test_util::ZipWriter sprites;
        sprites.Add("kuroha_object901.png", test_util::MakePng(8, 4));
        sprites.Add("kuroha_object901a.png", test_util::MakePng(4, 2));
        std::string spritePath = folder.File("Android/ab_kuroha_sprite");
        ASSERT_TRUE(test_util::WriteBytes(spritePath, sprites.Finish()));
        QX2::ContentPackageManager::Initialize(folder.Path() + "/Android");
        ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(roomPath));
        ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(spritePath));
    }

    void BuildScene() {
        engine::Node& root = eng->SceneRoot();
        engine::Node* cameraNode = eng->CreateNode("MainCamera");
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->isMain = true;
        roomsNode = eng->CreateNode("Rooms");
        engine::Node* ui = eng->CreateNode("UI");
        engine::Node* footer = ui->CreateChild("FooterArea");
        engine::Node* moveButtons = footer->CreateChild("MoveButtons");
        leftButton = moveButtons->CreateChild("LeftButton");
        backButton = moveButtons->CreateChild("BackButton");
        rightButton = moveButtons->CreateChild("RightButton");
        messageArea = footer->CreateChild("MessageArea");
        messageArea->CreateChild("Text")->AddComponent<engine::Text>();
        messageArea->CreateChild("Image1");
        messageArea->CreateChild("Image2");
        messageArea->SetActive(false);
        closeButton = footer->CreateChild("CloseButton");
        roomName = ui->CreateChild("HeaderArea")->CreateChild("RoomNameText")->AddComponent<engine::Text>();

        engine::Node* keeper = eng->CreateNode("ClassKeeper");
        keeper->SetActive(false);
        rooms = keeper->AddComponent<RoomManager>();
        game = keeper->AddComponent<GameManager>();
        Inside(game).refs.MessageArea = messageArea;
        Inside(game).refs.CloseButton = closeButton;
        Inside(game).refs.RoomNameText = roomName;
        Inside(game).refs.LeftButton = leftButton;
        Inside(game).refs.BackButton = backButton;
        Inside(game).refs.RightButton = rightButton;
        Inside(game).refs.mainCamera = camera;
        rooms->BaseRoom = roomsNode;
        (void)root;
        // The controller's creation steps run here; the tests then start from a known state.
        keeper->SetActive(true);
    }

    // A new game standing nowhere: tables, progress, room manager, buttons and popups reset.
    void ResetPlay() {
        RoomItems::Load(kRoomsTable);
        ObjectItems::Load("object901\t\t\tobject902\n");
        Inside(game).saveData = SaveData{};
        game->SetAutoSave(false);
        Inside(game).restrictTouchFlag = false;
        Inside(game).fadeAnimation = false;
        Inside(game).popup = GameManager::PopupState{};
        for (std::size_t i = 0; i < roomsNode->ChildCount(); ++i) roomsNode->Child(i)->Destroy();
        eng->Step();
        rooms->CurrentParentRoom.Reset();
        rooms->LastParentRoom.Reset();
        rooms->CurrentSubRoomRect.Reset();
        rooms->LastRoomItem = RoomItem{};
        rooms->CurrentRoomItem = RoomItem{};
        messageArea->SetActive(false);
        closeButton->SetActive(false);
        for (engine::Node* button : {leftButton, backButton, rightButton}) button->SetActive(false);
        roomName->text.clear();
    }

    // Puts the player into the main room roomId as a finished move would leave them.
    engine::Node* StandIn(const std::string& roomId) {
        engine::Node* layout = game->CreateRoom(roomId);
        EXPECT_NE(layout, nullptr) << roomId;
        if (!layout) return nullptr;
        layout->SetActive(true);
        rooms->CurrentParentRoom = layout;
        rooms->RefreshCurrentRoomItem(roomId);
        rooms->LastRoomItem = rooms->CurrentRoomItem;
        game->RefreshMoveButtons();
        return layout;
    }

    // Game time, in frames of the fixed clock.
    void RunSeconds(float seconds) { eng->RunFrames(static_cast<int>(seconds * 60.0f) + 2); }

    std::vector<std::string> LiveLayoutNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < roomsNode->ChildCount(); ++i) {
            if (!roomsNode->Child(i)->IsDestroying()) names.push_back(roomsNode->Child(i)->Name());
        }
        return names;
    }

    std::vector<bool> ButtonsShown() const {
        return {leftButton->IsActiveSelf(), backButton->IsActiveSelf(), rightButton->IsActiveSelf()};
    }

    static std::size_t VoicesOf(const std::string& clipName) {
        std::size_t n = 0;
        for (const auto& voice : dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend()).Voices()) {
            n += voice.clipName == clipName ? 1 : 0;
        }
        return n;
    }

    test_util::TempFolder folder;
    std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
    engine::Camera* camera = nullptr;
    engine::Node* roomsNode = nullptr;
    engine::Node* leftButton = nullptr;
    engine::Node* backButton = nullptr;
    engine::Node* rightButton = nullptr;
    engine::Node* messageArea = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Text* roomName = nullptr;
    RoomManager* rooms = nullptr;
    GameManager* game = nullptr;
};

}  // namespace kuroha::test
