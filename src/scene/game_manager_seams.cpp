// Operations of areas that later work fills in: touch dispatch, the item list and the message log.
// Each is the small version the game scene needs now; the comment above each says what is still to
// come. The running object actions already behave as in the finished game.
#include <string>

#include "data/app_property.h"
#include "data/content_tables.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

void SetArrowShown(const engine::Handle<engine::Node>& arrow, bool shown) {
    engine::Node* node = arrow.Get();
    if (engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr) {
        image->color = {1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f};
    }
}

}  // namespace

// ---------------------------------------------------------------- touch dispatch and object actions

// The events of the spots under a touch run here once the touch dispatch lands.
void GameManager::DispatchTouchHits(const std::vector<engine::Node*>&) {}

void GameManager::RemoveActionItemFromId(const std::string& actionId) {
    for (auto it = actionItems.rbegin(); it != actionItems.rend(); ++it) {
        if (it->actionCode != actionId) continue;
        if (it->actionNeedPosition) {
            if (engine::Node* object = it->actionObject.Get()) object->SetPosition(it->actionDefaultObjectPosition);
            if (engine::Node* collider = it->actionCollider.Get()) collider->SetPosition(it->actionDefaultColliderPosition);
        }
        if (!it->actionSoundCode.empty()) StopSoundEffect(it->actionSoundCode);
        actionItems.erase(std::next(it).base());
        return;
    }
}

void GameManager::RemoveAllActionItems() {
    while (!actionItems.empty()) RemoveActionItemFromId(actionItems.back().actionCode);
    popup.removeActionFromRefreshPopup = false;
}

// ---------------------------------------------------------------- item list

// The inventory without its display: the item list's slots, the new-item entry and the log of a
// use come with the item list.
bool GameManager::AddKeyItem(const std::string& eventId, bool, bool) {
    const KeyItem* row = KeyItems::GetKeyItemFromId(eventId);
    if (!row || !saveData) return false;
    for (KeyItem& held : saveData->itemDatas) {
        if (held.keyId == row->keyId) {
            ++held.keyCount;
            return true;
        }
    }
    if (saveData->itemDatas.size() >= 20) return false;
    KeyItem copy = *row;
    copy.keyCount = 1;
    saveData->itemDatas.push_back(copy);
    return true;
}

bool GameManager::RemoveKeyItem(const std::string& keyId) {
    if (!saveData || keyId.empty()) return false;
    auto& items = saveData->itemDatas;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->keyId != keyId || it->keyCount <= 0) continue;
        if (--it->keyCount <= 0) items.erase(it);
        if (inventory.currentSelectedItem && inventory.currentSelectedItem->keyId == keyId) CancelItemSelection();
        return true;
    }
    return false;
}

// Empties every slot once the item list lands; a new game has nothing in it yet.
void GameManager::ResetItemListDisplay() {}

// Redraws the slots from the inventory once the item list lands.
void GameManager::RefreshItemListDisplay(bool) {}

// The two arrows for a list whose first visible slot is pageIndex (20 slots, 5 visible).
void GameManager::OnChangedScrollByScroll(int32_t pageIndex) {
    const int32_t position = pageIndex < 0 ? -pageIndex : pageIndex;
    SetArrowShown(refs.arrowLeft, position > 0);
    SetArrowShown(refs.arrowRight, position < 15);
}

// Scrolls the new item's slot into view and sparkles on it once the item list lands.
void GameManager::AnimationForGetNewItemInItemList(int32_t) {}

// Clears the item list's selection; the frames of the slots follow with the item list.
void GameManager::CancelItemSelection() {
    inventory.currentSelectedItem.reset();
    inventory.chainSelectedItemFlag = false;
}

// ---------------------------------------------------------------- message log

// Appends to the saved message log once the log lands.
void GameManager::CreateNewLog(int32_t, const std::string&) {}

// Fills the menu's log page once the log lands.
void GameManager::InitializeLogViewList() {}

}  // namespace kuroha
