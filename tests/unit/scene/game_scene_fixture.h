/*
 * Builds a miniature game on disk and in memory and lets a test drive it through clicks and
 * frames. The fixture's constructor clears process-wide state, registers component types and
 * points saves, resources and packages at one temporary folder. A test then writes a save if it
 * wants one, loads the packages and opens the scene, in that order, because the first frame
 * already reads the progress. After that it acts through Click and Frames and checks the node
 * tree, or the save file through ReadSave. The tables, room layouts and sample save refer to one
 * another by room id, so they must change together.
 */
#pragma once
// A small game scene for the bootstrap and progress tests: the scene objects the wiring and the
// title flow use (title buttons, start-over question, story and ending dialogs, footer message
// line, move buttons, curtain), two main rooms and one close-up in a room package, a few table rows in a
// text package, and a music package. Every test starts from a clean process state and its own
// data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_components.h"
#include "audio/bgm_manager.h"
#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "data/content_tables.h"
#include "unit/shipped_tables.h"
#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "effects/effect_components.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/gesture_input.h"
#include "platform/input_state.h"
#include "platform/node.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/template_loader.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/scene_components.h"
#include "unit/platform/zip_writer_test_util.h"

namespace scene_test {

// The scene: only what the title flow touches. Interface nodes need a canvas to be shown.
inline constexpr const char* kScene = R"({"name": "Game", "children": [
  {"name": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "isMain": true}]},
  {"name": "EffectCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "depth": 1, "cullingLayers": ["Effect"]}]},
  {"name": "BgmManager", "components": [{"type": "BgmManager"}]},
  {"name": "GameController", "components": [{"type": "GameController"}]},
  {"name": "ClassKeeper", "components": [{"type": "RoomManager"}]},
  {"name": "Rooms"},
  {"name": "UI", "layer": "UI", "rect": {}, "components": [{"type": "Canvas", "worldCamera": "/MainCamera"}], "children": [
    {"name": "HeaderArea", "rect": {}, "children": [
      {"name": "RoomNameText", "rect": {}, "components": [{"type": "Text"}]}]},
    {"name": "FooterArea", "rect": {"position": [0, -502], "size": [750, 130]}, "components": [{"type": "BoxCollider2D", "size": [750, 130]}], "children": [
      {"name": "MoveButtons", "rect": {}, "children": [
        {"name": "LeftButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "BackButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "RightButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "MessageArea", "active": false, "rect": {}, "children": [
        {"name": "Text", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Image1", "rect": {}}, {"name": "Image2", "rect": {}}]},
      {"name": "CloseButton", "active": false, "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "FadeDialog1", "rect": {}, "components": [{"type": "Image", "enabled": false, "color": [0, 0, 0, 0]},
                                                       {"type": "FadeController"}]}]},
  {"name": "WindowCanvas", "rect": {}, "components": [{"type": "Canvas", "worldCamera": "/MainCamera"}], "children": [
    {"name": "PopupDialogStory", "rect": {}, "children": [{"name": "Container", "rect": {}, "children": [
      {"name": "Background", "rect": {}, "children": [{"name": "Image", "rect": {}, "components": [{"type": "Image"}]}]},
      {"name": "StoryItems", "rect": {}, "children": [
        {"name": "Text", "rect": {}, "components": [{"type": "Text"}, {"type": "StoryController"}]}]}]}]},
    {"name": "PopupDialogEnding", "rect": {}, "children": [{"name": "Container", "rect": {}, "children": [
      {"name": "Background", "rect": {}, "children": [{"name": "Image", "rect": {}, "components": [{"type": "Image"}]}]}]}]}]},
  {"name": "TopView", "children": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "worldCamera": "/MainCamera"}], "children": [
    {"name": "BackgroundImage", "rect": {}, "components": [{"type": "Image"}]},
    {"name": "StartButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "ContinueButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "SoundButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "DialogCanvas", "rect": {}, "components": [{"type": "Canvas", "worldCamera": "/MainCamera"}], "children": [
    {"name": "InitDialog", "rect": {}, "children": [{"name": "Container", "rect": {}, "children": [
      {"name": "ConstInitLabel", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Button1", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Button2", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "FinishDialog", "rect": {}, "children": [{"name": "Container", "rect": {}, "children": [
      {"name": "ConstFinishLabel", "rect": {}, "components": [{"type": "Text"}]}]}]},
    {"name": "MessageDialog", "rect": {}, "children": [{"name": "Container", "rect": {}, "children": [
      {"name": "MessageBlock", "rect": {}, "children": [{"name": "Message", "rect": {}, "components": [{"type": "Text"}]}]},
      {"name": "CloseButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]},
  {"name": "Curtain", "components": [{"type": "Animation", "clips": {
     "CurtainClosure": {"curves": [{"path": "Curt1", "property": "PositionX", "keys": [[0, -4], [1, -1]]}]},
     "CurtainOpen": {"curves": [{"path": "Curt1", "property": "PositionX", "keys": [[0, -1], [1, -4]]}]}}}],
   "children": [{"name": "Curt1", "components": [{"type": "SpriteRenderer"}]}, {"name": "Curt2", "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "TapEffect", "layer": "Effect", "components": [{"type": "ParticleEmitter"}]}
]})";

// A layout whose main view is named like it, with an optional close-up beside the main view.
inline std::string RoomLayout(const std::string& roomId, const std::string& closeUp = {}) {
    // The root and its main view share one name, so the view's path is the id twice. For
    // "bg_game01_02" with "bg_game01_02a" the root bg_game01_02 gets two children: bg_game01_02,
    // active, and bg_game01_02a, which starts inactive on the SubRoom layer.
    std::string view = R"({"name": ")" + roomId + R"(", "children": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "World"}]}, {"name": "EventArea"}]})";
    std::string layout = R"({"name": ")" + roomId + R"(", "layer": "MainRoom", "children": [)" + view;
    // The close-up's text brings its own leading comma, so a room without one still gives valid
    // JSON. The bracket and brace added at the return close the child list and the root.
    if (!closeUp.empty()) {
        layout += R"(, {"name": ")" + closeUp + R"(", "active": false, "layer": "SubRoom", "children": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "renderMode": "World"}]}, {"name": "EventArea"}]})";
    }
    return layout + "]}";
}

// Seven tab-separated columns per row; the empty ones hold their place, so a lost tab would shift
// the names. The third column links the two main rooms to each other and the close-up to its main
// room, and Y in the fifth marks the close-up. SavedGameInCloseUp repeats the second and third
// rows field by field.
inline const char* kRoomsTable =
    "bg_game01_01\t\tbg_game01_02\t\t\t脇の間\tSide Chamber\n"
    "bg_game01_02\t\tbg_game01_01\t\t\t本堂\tMain Hall\n"
    "bg_game01_02a\t\tbg_game01_02\t\tY\t祭壇\tAltar\n";
// The second column numbers the lines within one story: story001 has two rows, the others one
// each. Japanese comes before English.
inline const char* kStoriesTable =
    "story001\t1\t目が覚めた。\tI woke.\nstory001\t2\t夜だった。\tIt was night.\n"
    "story002\t1\t二人で出た。\tWe left together.\nstory003\t1\t一人で出た。\tI left alone.\n"
    "story004\t1\t出られなかった。\tI never left.\n";
// After the id come three pairs, each Japanese then English.
inline const char* kHintsTable =
    "hint001\t始め\tStart\t足を見る\tLook at the feet\t鍵\tThe key\n"
    "hint002\t扉\tDoor\t扉を見る\tLook at the door\t押す\tPush\n";
// The two tabs before the line end keep the last two of the nine columns present but empty.
inline const char* kItemsTable = "item001\titem001\t鍵\tKey\t古い鍵\tAn old key\t1\t\t\n";

// The flags the first start of play sets.
inline const std::vector<std::string> kFirstStartFlags = {"keop1",  "ke005S", "ke006S", "ke018S", "ke021S",
                                                          "ke023S", "ke024S", "ke025S", "ke029"};

// These values belong to the process, not to a fixture object, so without this a test would start
// with the packages, preferences, overrides or table rows of the one before it. The fixture calls
// it on the way in, to be rid of what other tests left, and again on the way out. New static state
// that the game fills belongs here too.
inline void ResetProcessState() {
    QX2::ContentPackageManager::ResetForTests();
    engine::GetPackageRegistry().UnloadAll(false);
    engine::InstallPrefs(engine::Prefs());
    engine::Device::ResetOverrides();
    engine::Input::Reset();
    kuroha::Saver::Reset();
    kuroha::HomeManager::needTutorial = false;
    kuroha::RoomItems::roomItems.clear();
    kuroha::StoryItems::storyItems.clear();
    kuroha::HintItems::hintItems.clear();
    kuroha::KeyItems::keyItems.clear();
    kuroha::HomeManager::damagedContent.clear();
}

// GoogleTest makes a new object of this class for each test. The set-up sits in the constructor
// and not in SetUp, so the constructor of a derived fixture already finds the folder, the
// registered components and the scene builder in place.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        ResetProcessState();
        // The fixture content lacks views the game may ask for; the scene stays for the test.
        kuroha::HomeManager::onDamagedContent = [](const std::string&) {};
        // kScene names its components by type, such as Canvas, BgmManager, FadeController and
        // GameController. The four registrations come before any scene is built so that the loader
        // can find those types.
        engine::RegisterBuiltinComponents();
        kuroha::RegisterAudioComponents();
        kuroha::RegisterEffectComponents();
        kuroha::RegisterSceneComponents();
        // Set after the reset above, which also resets Saver; the other way round the path could
        // be lost.
        kuroha::Saver::SetPersistentDataPath(folder.Path() + "/data");
        std::filesystem::create_directories(folder.Path() + "/data");
        std::filesystem::create_directories(folder.Path() + "/resources/Audio/SE");
        for (const char* effect : {"se_curtain", "se_button1", "se_move_main", "se_openfetters"}) {
            // The sound files hold just the four letters that open an Ogg page. They give the
            // effects a file to find, not a sound to play.
            test_util::WriteBytes(folder.File(std::string("resources/Audio/SE/") + effect + ".ogg"), test_util::Bytes("OggS"));
        }
        std::filesystem::create_directories(folder.Path() + "/resources/Text");
        test_util::WriteBytes(folder.File("resources/Text/tutorial.txt"), test_util::Bytes("tutorial001\t1\t遊び方\tHow to play\n"));
        // This root is shared by the whole process, so the destructor puts the default back.
        engine::GetResources().SetRoot(folder.Path() + "/resources");
        // Nothing else in the fixture moves the input state on to a new frame.
        engine->SetInputHook([] { engine::Input::NewFrame(); });
        // Whatever scene name is asked for, the tree comes from kScene. A failed parse ends the
        // expression before tree.Value() is read, and the false result tells the engine that no
        // scene was built. Nothing is captured, so the builder does not depend on the fixture's
        // lifetime.
        engine->SetSceneBuilder([](std::string_view name, engine::Node& root) {
            engine::TemplateOptions options;
            options.allowMissingSprites = true;
            engine::TemplateLoader loader(options);
            auto tree = loader.Parse(kScene, name);
            return tree && loader.BuildScene(tree.Value(), root, name).Ok();
        });
        // The base address is the same temporary folder into which LoadPackage writes its files.
        QX2::ContentPackageManager::Initialize("file://" + folder.Path() + "/");
    }

    ~GameSceneTest() override {
        // Members are destroyed after this body has run, so without the explicit reset the scene's
        // nodes would outlive the packages and tables cleared below. The engine goes first, while
        // everything its components may still refer to exists.
        engine.reset();
        engine::GetResources().SetRoot(engine::Resources::DefaultRoot());
        ResetProcessState();
    }

    // Writes and loads the three packages; call before OpenScene.
    void LoadPackages() {
        test_util::ZipWriter text;
        text.Add("rooms.tsv", kRoomsTable);
        text.Add("stories.tsv", kStoriesTable);
        text.Add("hints.tsv", kHintsTable);
        text.Add("items.tsv", kItemsTable);
        // These tables are present but have no rows, so the text package has the entries while the
        // tests run without spares, objects or gimmicks.
        for (const char* empty : {"spares.tsv", "objects.tsv", "gimmicks.tsv"}) text.Add(empty, "");
        // Unlike the small tables above, the rules are the shipped ones, so a change to the game's
        // rules reaches the tests that use this fixture.
        for (const char* rules : {"keyevents", "roomrules", "storyitems", "touchrules"}) text.Add(std::string(rules) + ".tsv", test_util::ShippedTable(rules));
        LoadPackage("ab_kuroha_text", text);
        test_util::ZipWriter rooms;
        rooms.Add("bg_game01_01.json", RoomLayout("bg_game01_01"));
        // The second room alone gets a close-up, matching the Y row of kRoomsTable and the place
        // where SavedGameInCloseUp stands.
        rooms.Add("bg_game01_02.json", RoomLayout("bg_game01_02", "bg_game01_02a"));
        LoadPackage("ab_kuroha_room", rooms);
        test_util::ZipWriter music;
        for (const char* track : {"kuroha_bgm_main", "kuroha_bgm_game01", "kuroha_bgm_game02"}) {
            music.Add(std::string(track) + ".ogg", "OggS");
        }
        LoadPackage("ab_kuroha_bgm", music);
        test_util::ZipWriter sprites;
        // The pictures are tiny generated PNG files: their names matter to the tests, their
        // content does not.
        for (const char* picture : {"kuroha_bg_top", "kuroha_curtain01", "kuroha_curtain02", "kuroha_bg_opening", "kuroha_bg_ending01",
                                    "kuroha_bg_ending02", "kuroha_bg_ending03", "kuroha_bg_ending04"}) {
            sprites.Add(std::string(picture) + ".png", test_util::MakePng(8, 4));
        }
        LoadPackage("ab_kuroha_sprite", sprites);
    }

    // Builds the scene now and runs its first frame, in which the wiring creates the controller
    // and the controller loads the progress.
    kuroha::GameManager* OpenScene() {
        // A failed load is recorded without stopping, and the frame still runs. The caller gets
        // whatever FindInstance returns and should check it before use.
        EXPECT_TRUE(engine->LoadSceneNow("Game"));
        engine->Step();
        return Game();
    }

    // Looked up on each call and not kept, so a test that opens the scene again does not hold on
    // to the earlier controller.
    kuroha::GameManager* Game() const { return kuroha::GameManager::FindInstance(); }
    kuroha::RoomManager* Rooms() const { return kuroha::RoomManager::FindInstance(); }

    engine::Node* Find(std::string_view path) const { return engine->Find(path); }
    // A path that does not exist counts as inactive, so a mistyped path also satisfies a check
    // that something is hidden.
    bool IsActive(std::string_view path) const {
        engine::Node* node = Find(path);
        return node && node->IsActiveInHierarchy();
    }
    // A missing node and a node without a Text component both give "<no text>", which keeps them
    // apart from a label that is really empty.
    std::string TextAt(std::string_view path) const {
        engine::Node* node = Find(path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no text>");
    }
    // A click as the pointer dispatcher would deliver it, between frames.
    void Click(std::string_view path) {
        // The button is called directly, with no pointer position, so what lies in front of it
        // plays no part. The ASSERTs return from this helper alone; a test goes on after a missing
        // button. Effects that take time need Frames afterwards.
        engine::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        engine::Button* button = node->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Click()) << path << " did not take the click";
    }
    void Frames(int count) { engine->RunFrames(count); }

    // Writes a save as the game would have left it.
    void WriteSave(const kuroha::SaveData& data) {
        // The constructor's reset also covers Saver, so the format is chosen here before anything
        // is written.
        kuroha::Saver::Initialize(kuroha::FormatType::JSON);
        kuroha::SaveData copy = data;
        // The dictionaries are turned into their serialized lists before saving, because ReadSave
        // rebuilds the flags from such a list. The caller's data is const, so this happens on a
        // copy.
        copy.serizlizedGameBoolDatas = kuroha::DictionaryExtensions::SaveDict(copy.gameBoolDatas);
        copy.serizlizedGameIntDatas = kuroha::DictionaryExtensions::SaveDict(copy.gameIntDatas);
        ASSERT_TRUE(kuroha::Saver::Save(copy, "SKUROHA"));
    }
    // The save on disk as the next start would read it (dictionaries rebuilt).
    kuroha::SaveData ReadSave() const {
        // Reads the file, not the running game's memory, so a change shows here once the game has
        // saved it. If the file cannot be read, the failure is reported and "{}" is parsed in its
        // place, and a record that cannot be parsed gives a default SaveData.
        auto text = kuroha::Saver::detail::ReadJsonText(kuroha::Saver::GetFilePath("SKUROHA"));
        EXPECT_TRUE(text.Ok());
        auto record = kuroha::SaveJson<kuroha::SaveData>::Read(text.Ok() ? *text : std::string("{}"));
        EXPECT_TRUE(record.Ok());
        kuroha::SaveData data = record.Ok() ? *record : kuroha::SaveData{};
        // The flags are rebuilt from their serialized list; with an empty list gameBoolDatas stays
        // as the record gave it.
        if (!data.serizlizedGameBoolDatas.empty()) {
            data.gameBoolDatas = *kuroha::DictionaryExtensions::LoadDict(data.gameBoolDatas, data.serizlizedGameBoolDatas);
        }
        return data;
    }

    // A saved game standing in the close-up of the second room.
    static kuroha::SaveData SavedGameInCloseUp() {
        // The last room is the main hall and the current one its close-up, so going back from here
        // has a known target. The result is returned by value, so a test can alter it before
        // handing it to WriteSave.
        kuroha::SaveData data;
        data.saved = true;
        data.roomManagerItem.rmCurrentParentRoomName = "bg_game01_02";
        data.roomManagerItem.rmCurrentSubRoomRectName = "bg_game01_02a";
        data.roomManagerItem.rmLastRoomItem = {"bg_game01_02", "", "bg_game01_01", "", false, "本堂", "Main Hall"};
        data.roomManagerItem.rmCurrentRoomItem = {"bg_game01_02a", "", "bg_game01_02", "", true, "祭壇", "Altar"};
        // With the nine first-start flags already set, the save looks like a game whose opening is
        // over.
        for (const std::string& flag : kFirstStartFlags) data.gameBoolDatas.AddOrReplace(flag, true);
        data.gameBoolDatas.AddOrReplace("keM01", true);
        return data;
    }

    void LoadPackage(const std::string& name, const test_util::ZipWriter& zip) {
        // The file is named after the package with no extension added, directly in the folder
        // given to Initialize. As a void helper it can use ASSERT, but a failure ends this call
        // alone and LoadPackages carries on with the next package.
        const std::string path = folder.File(name);
        ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
        ASSERT_NE(engine::GetPackageRegistry().LoadFromFile(path), nullptr) << name;
    }

    // Declared before the engine, so it is destroyed after it and the files outlast whatever the
    // engine may still have open.
    test_util::TempFolder folder;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

}  // namespace scene_test
