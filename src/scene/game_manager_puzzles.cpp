// The game scene's side of the puzzles: the solved-puzzle report (the flag, the puzzle closed, the
// unlock message, each puzzle's extra effects, the room refreshed and the save) and the locator
// through which the puzzles find this controller.
#include <string>

#include "data/content_tables.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "puzzles/puzzle_components.h"
#include "puzzles/puzzle_host.h"
#include "scene/game_manager.h"
#include "scene/popup_text.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

bool IsActive(const engine::Handle<engine::Node>& node) {
    const engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

// The main view of the room layout shown now: the child of the layout named like the layout.
engine::Node* CurrentMainView(const GameManager& game) {
    RoomManager* rooms = game.Rooms();
    engine::Node* layout = rooms ? rooms->CurrentParentRoom.Get() : nullptr;
    return layout ? layout->FindChild(layout->Name()) : nullptr;
}

}  // namespace

void InstallGameAsPuzzleHost() {
    SetPuzzleHostLocator([]() -> PuzzleHost* { return GameManager::FindInstance(); });
}

void GameManager::UnlockItem() {
    TouchEvent* opener = touch.PuzzleOpener();
    if (!IsActive(refs.popupDialog3) || !opener) return;
    const int32_t index = touch.PuzzleOpenerIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= opener->eventItemList.size()) return;
    const EventItem eventItem = opener->eventItemList[static_cast<std::size_t>(index)];
    const std::string& gimmickId = eventItem.eventId;
    SetFlag(gimmickId, true);
    RefreshForPopupContents(true);

    if (const GimmickItem* row = GimmickItems::GetGimmickItemFromId(gimmickId)) {
        const std::string message = popup_text::IsJapanese() ? row->gimmickUnlockMessageJP : row->gimmickUnlockMessageEN;
        if (!message.empty()) {
            CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), message, false, false, nullptr,
                            nullptr, nullptr, {});
            OpenPopupArea();
        }
    }

    bool refreshRoom = false;
    if (gimmickId == "gimmick008") {
        SetFlag("ke018S", false);
        PlaySoundEffect("se_openshutter");
        refreshRoom = true;
    } else if (gimmickId == "gimmick009") {
        engine::Node* linked = eventItem.eventLinkedObject1.Get();
        if (engine::Image* image = linked ? linked->GetComponent<engine::Image>() : nullptr) image->color = {1, 1, 1, 0};
        refreshRoom = true;
    } else if (gimmickId == "gimmick012") {
        SetFlag("ke029", false);
        refreshRoom = true;
    } else if (const std::string_view kept = code_items::ItemKeptByPuzzle(gimmickId); !kept.empty()) {
        RemoveKeyItem(std::string(kept));
    }
    if (refreshRoom) {
        if (engine::Node* view = CurrentMainView(*this)) RefreshItemAndObjectInRoom(view);
    }
    if (AutoSave) SaveProcess(false);
}

}  // namespace kuroha
