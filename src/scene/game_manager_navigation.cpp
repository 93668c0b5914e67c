// Room navigation: building room layouts from the room package, the two moves (a main room after a
// 0.1-second switch, a close-up at once), the one move rule of the first room, the first-visit
// messages, the footer move buttons and the position kept in the save.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/content_package_manager.h"
#include "data/content_tables.h"
#include "effects/object_shaker.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/ui_canvas.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"

#include "boot/home_manager.h"
#include "scene/room_manager.h"
#include "scene/scene_components.h"
#include "scene/touch_event.h"

namespace kuroha {
namespace {

constexpr std::string_view kRoomPackage = "ab_kuroha_room";
constexpr float kMainMoveSeconds = 0.1f;

// The first-visit monologues of each room, shown once (the same texts in every language).
struct FirstVisitMessages {
    const char* flag;
    const char* roomId;
    std::vector<std::string> messages;
};

const std::vector<FirstVisitMessages>& FirstVisitTable() {
    static const std::vector<FirstVisitMessages> table = {
        {"keM02", "bg_game01_02", {"仏像は何をするわけでもなく、ただ私を静観している", "目の前には大きな仏像がたたずんでいる"}},
        {"keM03", "bg_game01_03", {"去年の夏に亡くなった祖父のことを思い出す", "あの扉の向こうには納骨堂があるようだ"}},
        {"keM04", "bg_game01_03a", {"明るい室内だが静かすぎて不気味だ", "ここは納骨堂だ。納骨棚には位牌や仏像が置かれている"}},
        {"keM05", "bg_game01_04", {"自宅の掃除をせずに旅行へ出かけたことを思い出した", "この先には物置があるようだ"}},
        {"keM06", "bg_game01_04a", {"少し埃っぽくて陰鬱（いんうつ）な気分だ", "ここは物置だ。大きな鐘や提灯などが置かれている"}},
        {"keM07", "bg_game01_05", {"ここは一体どこなのだろう。外に出て確かめる必要がある", "この扉を開ければ外に出られそうだ"}},
        {"keM08", "bg_game02_01", {"しかし、ここがどこにあるものなのかは全く分からない", "お寺の外観は日本では至って一般的なものだ"}},
        {"keM09", "bg_game02_02", {"沢山のろうそくを眺めていると目がくらみそうだ", "水汲み場の隣にはお地蔵様が並んでいる"}},
        {"keM10", "bg_game02_03", {"夫の都合で、今年の夏に家族で墓参りに行けなかったことを悔やむ", "ここは墓地だ。一人では心細い"}},
        {"keM11", "bg_game02_04",
         {"この「施設」は一体何なのだろう……", "「空」は天井で覆われ、山門の先には高い壁がある",
          "小さな山門（さんもん）があり、門扉（もんぴ）はかたく閉ざされている"}},
        {"keM12", "bg_game03_01", {"それにしても嫌な臭いが鼻につく場所だ", "地下室は真暗だ。何とかして灯りをともさなければ……"}},
        {"keM13", "bg_game03_02",
         {"夫は元気にしているだろうか……", "小綺麗な部屋。沢山のモニターがある。ここは監視室だろうが人の気配はない"}},
    };
    return table;
}

// A child of that name that is not on its way out (a layout left by a move is destroyed only at
// the end of the frame and must not be found again meanwhile).
engine::Node* FindLiveChild(const engine::Node& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Node* child = parent.Child(i);
        if (child->Name() == name && !child->IsDestroying()) return child;
    }
    return nullptr;
}

void ReleaseUnusedAssets() {
    engine::GetPackageRegistry().UnloadUnusedObjects();
    engine::GetResources().UnloadUnusedObjects();
}

void SetRoomNameText(GameManager& game, const std::string& text) {
    if (engine::Text* roomName = GameProbe(game).Nodes().RoomNameText.Get()) roomName->text = text;
}

void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

void MoveByButton(GameManager& game, std::string RoomItem::*direction) {
    if (GameProbe(game).IsTouchRestricted() || GameProbe(game).IsMoveUnderWay()) return;
    RoomManager* rooms = game.Rooms();
    if (!rooms) return;
    const std::string target = rooms->CurrentRoomItem.*direction;
    if (!target.empty()) game.MoveMainRoom(target);
}

}  // namespace

RoomManager* GameManager::Rooms() const {
    if (engine::Node* owner = OwnerOrNull()) {
        if (RoomManager* rooms = owner->GetComponent<RoomManager>()) return rooms;
    }
    return RoomManager::Instance();
}

std::string GameManager::RoomName(const RoomItem& room) const {
    return engine::Device::LanguageName() == "Japanese" ? room.roomNameJP : room.roomNameEN;
}

engine::Node* GameManager::CreateRoom(const std::string& roomId) {
    RoomManager* rooms = Rooms();
    engine::Node* baseRoom = rooms ? rooms->BaseRoom.Get() : nullptr;
    if (!baseRoom) {
        engine::Log::Error("Rooms: [" + roomId + "] there is no BaseRoom to hold the layout");
        return nullptr;
    }
    // A room of the rooms table ships with its layout: one missing or damaged is damaged content,
    // which stops the game on the load error rather than leaving the player in an empty room.
    // An id the table does not know (a forged save, a touch naming no room) is left to the caller.
    auto damaged = [&roomId]() -> engine::Node* {
        if (RoomItems::GetRoomItemIndexFromId(roomId) >= 0) HomeManager::StopOnDamagedContent("room " + roomId);
        return nullptr;
    };
    std::optional<std::string> text = QX2::ContentPackageManager::GetTemplate(kRoomPackage, roomId);
    if (!text) return damaged();
    RegisterTouchEventComponent();
    engine::Result<std::unique_ptr<engine::Node>> built = ContentTemplateLoader().Load(*text, roomId);
    if (!built) return damaged();
    std::unique_ptr<engine::Node> layout = std::move(built.Value());
    layout->SetName(roomId);
    // Deactivated before it joins the live tree, so nothing in it wakes until the move shows it.
    layout->SetActive(false);
    engine::Node* room = baseRoom->AddChild(std::move(layout));

    engine::Camera* camera = refs.mainCamera.Get();
    if (!camera) camera = engine::Camera::Main();
    for (std::size_t i = 0; i < room->ChildCount(); ++i) {
        engine::Node* canvasNode = room->Child(i)->FindChild("Canvas");
        if (engine::Canvas* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr) {
            canvas->worldCamera = camera;
        }
    }
    return room;
}

// The end of a main move, 0.1 seconds after it began: the layouts are swapped and the new room
// becomes the current one.
void GameManager::FinishMainMove(const engine::Handle<engine::Node>& destinationHandle, const std::string& eventId) {
    RoomManager* rooms = Rooms();
    engine::Node* destination = destinationHandle.Get();
    if (!rooms || !destination || destination->IsDestroying()) {
        // The layout went away under the switch (a reload of the scene's rooms): the room shown
        // stays the current one and the buttons come back.
        engine::Log::Error("Rooms: [" + eventId + "] the layout was gone before the move finished; the room stays");
        fadeAnimation = false;
        RefreshMoveButtons();
        return;
    }
    if (engine::Node* closeUp = rooms->CurrentSubRoomRect.Get(); closeUp && closeUp->IsActiveSelf()) closeUp->SetActive(false);
    engine::Node* current = rooms->CurrentParentRoom.Get();
    // The last main room's id decides the swap; the second test keeps a saved position whose two
    // records disagree from leaving the new layout hidden.
    if (rooms->LastRoomItem.roomId != eventId || destination != current) {
        if (current) current->SetActive(false);
        destination->SetActive(true);
    }
    if (current && current->Name() != eventId) {
        if (engine::Node* left = rooms->LastParentRoom.Get(); left && left != destination) left->Destroy();
    }
    rooms->CurrentParentRoom = destination;
    rooms->RefreshCurrentRoomItem(eventId);
    SetRoomNameText(*this, RoomName(rooms->CurrentRoomItem));
    rooms->LastRoomItem = rooms->CurrentRoomItem;

    RefreshMoveButtons();
    fadeAnimation = false;
    SaveRoomManagerItem();
    DisplayMessageAboutMove();
    if (AutoSave) SaveProcess(false);
}

void GameManager::MoveMainRoom(const std::string& eventId) {
    if (eventId.empty()) return;
    if (fadeAnimation) return;  // one move at a time
    RoomManager* rooms = Rooms();
    if (!rooms) return;
    ReleaseUnusedAssets();
    if (!CheckAvailableToMove(rooms->CurrentRoomItem.roomId, eventId)) return;

    // A new layout unless the destination is the layout shown now (the way back from one of its
    // close-ups). With no layout shown at all the destination is built too, so a move never
    // leaves the player in front of nothing.
    engine::Node* current = rooms->CurrentParentRoom.Get();
    engine::Node* destination = current;
    if (!current || current->Name() != eventId) destination = CreateRoom(eventId);
    if (!destination) {
        // Rooms and their layouts ship together, so this is broken content: the player stays
        // where they are, with the buttons of that room.
        engine::Log::Error("Rooms: [" + eventId + "] there is no room layout of that name in " + std::string(kRoomPackage) +
                           "; staying in " + (rooms->CurrentRoomItem.roomId.empty() ? "place" : rooms->CurrentRoomItem.roomId));
        RefreshMoveButtons();
        return;
    }
    rooms->LastParentRoom = rooms->CurrentParentRoom;
    RefreshItemAndObjectInRoom(destination->FindChild(eventId));

    PlaySoundEffect("se_move_main");
    fadeAnimation = true;
    CloseAllMoveButtons();
    RemoveAllActionItems();
    SetRoomNameText(*this, "");

    engine::Handle<engine::Node> destinationHandle(destination);
    // The switch is a timed routine of this controller; a controller that cannot run routines
    // (its holder inactive) finishes the move at once rather than never.
    if (!OwnerOrNull() || !Owner().IsActiveInHierarchy()) {
        FinishMainMove(destinationHandle, eventId);
        return;
    }
    DelayMethod(kMainMoveSeconds, [this, destinationHandle, eventId] { FinishMainMove(destinationHandle, eventId); });
}

void GameManager::MoveSubRoom(const std::string& eventId) {
    if (eventId.empty()) return;
    if (fadeAnimation) return;  // a main move is still switching
    RoomManager* rooms = Rooms();
    engine::Node* baseRoom = rooms ? rooms->BaseRoom.Get() : nullptr;
    if (!baseRoom) return;
    const std::string layoutName = eventId.substr(0, eventId.size() - 1);
    engine::Node* layout = FindLiveChild(*baseRoom, layoutName);
    if (!layout) return;
    ReleaseUnusedAssets();
    if (!CheckAvailableToMove(rooms->CurrentRoomItem.roomId, layoutName)) return;

    PlaySoundEffect("se_move_main");
    fadeAnimation = true;
    CloseAllMoveButtons();
    RemoveAllActionItems();

    engine::Node* closeUp = layout->FindChild(eventId);
    if (!closeUp) {
        // Touch events and layouts name close-ups alike; when they do not, the player stays in
        // the view they are in and gets its buttons back instead of being left without any.
        engine::Log::Error("Rooms: [" + eventId + "] the layout " + layoutName + " has no close-up of that name; the room stays");
        fadeAnimation = false;
        RefreshMoveButtons();
        return;
    }
    RefreshItemAndObjectInRoom(closeUp);
    SetRoomNameText(*this, "");
    closeUp->SetActive(true);
    rooms->CurrentSubRoomRect = closeUp;
    rooms->RefreshCurrentRoomItem(eventId);
    SetRoomNameText(*this, RoomName(rooms->CurrentRoomItem));

    RefreshMoveButtons();
    fadeAnimation = false;
    SaveRoomManagerItem();
    DisplayMessageAboutMove();
    if (AutoSave) SaveProcess(false);
}

bool GameManager::CheckAvailableToMove(const std::string& fromRoomId, const std::string& toRoomId) {
    if (fromRoomId != "bg_game01_01" || toRoomId != "bg_game01_02") return true;
    if (GetFlag("ke006")) return true;
    // Both feet are still in the fetter: the room shakes and the player is told why.
    RoomManager* rooms = Rooms();
    engine::Node* baseRoom = rooms ? rooms->BaseRoom.Get() : nullptr;
    if (engine::Node* layout = baseRoom ? FindLiveChild(*baseRoom, fromRoomId) : nullptr) {
        if (engine::Node* background = layout->Find(layout->Name() + "/Canvas/Image")) ObjectShaker::ShakeNormal(*background);
        ObjectShaker::ShakeNormal(*layout);
    }
    PlaySoundEffect("se_openfetters");
    CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), "両足が固定されているため移動できない", false, false,
                    nullptr, nullptr, nullptr, "");
    OpenPopupArea();
    return false;
}

void GameManager::DisplayMessageAboutMove() {
    RoomManager* rooms = Rooms();
    if (!rooms) return;
    for (const FirstVisitMessages& row : FirstVisitTable()) {
        if (GetFlag(row.flag) || rooms->CurrentRoomItem.roomId != row.roomId) continue;
        CreateAndOpenMessages(static_cast<int32_t>(PopupType::Monologue), row.messages);
        SetFlag(row.flag, true);
    }
}

void GameManager::RefreshMoveButtons() {
    // A message in the footer owns the space of the buttons; closing it refreshes them again.
    if (engine::Node* messageArea = refs.MessageArea.Get(); messageArea && messageArea->IsActiveSelf()) return;
    RoomManager* rooms = Rooms();
    if (!rooms) return;
    const RoomItem& room = rooms->CurrentRoomItem;
    SetShown(refs.LeftButton, !room.leftRoomId.empty());
    SetShown(refs.BackButton, !room.backRoomId.empty());
    SetShown(refs.RightButton, !room.rightRoomId.empty());
}

void GameManager::CloseAllMoveButtons() {
    SetShown(refs.LeftButton, false);
    SetShown(refs.BackButton, false);
    SetShown(refs.RightButton, false);
}

void GameManager::SaveRoomManagerItem() {
    RoomManager* rooms = Rooms();
    if (!saveData || !rooms) return;
    RoomManagerItem& position = saveData->roomManagerItem;
    if (engine::Node* parent = rooms->CurrentParentRoom.Get()) position.rmCurrentParentRoomName = parent->Name();
    if (engine::Node* closeUp = rooms->CurrentSubRoomRect.Get()) position.rmCurrentSubRoomRectName = closeUp->Name();
    position.rmLastRoomItem = rooms->LastRoomItem;
    position.rmCurrentRoomItem = rooms->CurrentRoomItem;
}

void GameManager::ButtonClickForLeft() { MoveByButton(*this, &RoomItem::leftRoomId); }
void GameManager::ButtonClickForBack() { MoveByButton(*this, &RoomItem::backRoomId); }
void GameManager::ButtonClickForRight() { MoveByButton(*this, &RoomItem::rightRoomId); }

}  // namespace kuroha
