// Working on items in the item dialog: combining the open item with the selected one, turning the
// open item into another, and taking it apart into its materials. Which items combine into what is
// content (the items table's product and material lists and the item views' events).
//
// The item list has a fixed number of slots. An operation whose result would find no slot is
// refused before anything is used up, so the player never loses an item to a full list; like
// every other refusal it says nothing and leaves the touched area's next event to run.
#include <map>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/node.h"
#include "scene/game_manager.h"
#include "scene/scene_nodes.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

bool HasEntries(const std::optional<std::vector<std::string>>& list) { return list && !list->empty(); }

// True when every id of pair is among materials (each material counts once).
bool MaterialsCover(const std::vector<std::string>& materials, std::vector<std::string> pair) {
    for (const std::string& material : materials) {
        if (auto it = std::find(pair.begin(), pair.end(), material); it != pair.end()) pair.erase(it);
        if (pair.empty()) return true;
    }
    return false;
}

}  // namespace

bool GameManager::HasRoomAfterUse(const std::vector<std::string>& usedIds, const std::vector<std::string>& addedIds) const {
    if (!saveData) return false;
    std::map<std::string, int32_t> counts;
    for (const KeyItem& held : saveData->itemDatas) counts[held.keyId] = held.keyCount;
    for (const std::string& id : usedIds) {
        if (auto it = counts.find(id); it != counts.end() && --it->second <= 0) counts.erase(it);
    }
    for (const std::string& id : addedIds) counts[id] += 1;
    return static_cast<int32_t>(counts.size()) <= ItemSlotCapacity();
}

bool GameManager::TakeOnePiece(const std::string& keyId) {
    KeyItem* held = FindHeldItem(keyId);
    if (!held || held->keyCount <= 0) return false;
    if (--held->keyCount <= 0) {
        std::erase_if(saveData->itemDatas, [&keyId](const KeyItem& item) { return item.keyId == keyId; });
    }
    return true;
}

// The first candidate (product lists of the open item, then of the selected one; table order
// within each id) whose materials hold both items.
std::string GameManager::FindSynthesisProduct(const KeyItem& open, const KeyItem& selected) const {
    std::vector<std::string> productIds = *open.keySynthesisItemIdList;
    productIds.insert(productIds.end(), selected.keySynthesisItemIdList->begin(), selected.keySynthesisItemIdList->end());
    for (const std::string& productId : productIds) {
        for (const KeyItem& row : KeyItems::keyItems) {
            if (row.keyId != productId || !row.keyMaterialItemIdList) continue;
            if (MaterialsCover(*row.keyMaterialItemIdList, {open.keyId, selected.keyId})) return row.keyId;
        }
    }
    return {};
}

bool GameManager::CheckAndSynthesizeItemInPopupDialog1() {
    if (!IsShown(refs.popupDialog1) || !popup.currentItemInPopup || !inventory.IsSelected() ||
        !inventory.SelectedItem()) {
        return false;
    }
    const KeyItem open = *popup.currentItemInPopup;
    const KeyItem selected = *inventory.SelectedItem();
    if (!HasEntries(open.keySynthesisItemIdList) || !HasEntries(selected.keySynthesisItemIdList)) return false;
    const std::string productId = FindSynthesisProduct(open, selected);
    if (productId.empty()) return false;
    const KeyItem* openHeld = FindHeldItem(open.keyId);
    const KeyItem* selectedHeld = FindHeldItem(selected.keyId);
    if (!openHeld || !selectedHeld || openHeld->keyCount <= 0 || selectedHeld->keyCount <= 0) return false;
    // An item combined with itself needs two pieces.
    if (open.keyId == selected.keyId && openHeld->keyCount < 2) return false;
    if (!HasRoomAfterUse({open.keyId, selected.keyId}, {productId})) return false;
    LogUsedItem(*openHeld);
    LogUsedItem(*selectedHeld);
    TakeOnePiece(open.keyId);
    TakeOnePiece(selected.keyId);
    RemovePopupItem1InForeground();
    AddKeyItem(productId, true, true);
    OpenPopupArea();
    CancelSelectedItemInList(inventory.LastSlot());
    return true;
}

bool GameManager::CheckAndChangeItemInPopupDialog1(const std::string& receivedRequiredItemId,
                                                   const std::string& receivedItemId) {
    if (!IsShown(refs.popupDialog1) || !popup.currentItemInPopup || popup.currentItemInPopup->keyId.empty()) return false;
    if (!receivedRequiredItemId.empty()) {
        const int32_t index = inventory.TouchedSlot();
        if (!inventory.IsSelected() || !saveData || index < 0 ||
            index >= static_cast<int32_t>(saveData->itemDatas.size()) ||
            saveData->itemDatas[static_cast<std::size_t>(index)].keyId != receivedRequiredItemId) {
            return false;
        }
    }
    const std::string openId = popup.currentItemInPopup->keyId;
    if (!KeyItems::GetKeyItemFromId(receivedItemId) || !HasRoomAfterUse({openId}, {receivedItemId})) return false;
    if (!RemoveKeyItem(openId)) return false;
    RefreshForPopupContents(true);
    if (!AddKeyItem(receivedItemId, false, false)) return false;
    OpenPopupArea();
    if (receivedItemId == code_items::kScraper) RemoveKeyItem(code_items::kBoneKey);
    return true;
}

bool GameManager::CheckAndDisassembleItemInPopupDialog1(const std::string& receivedItemId) {
    if (!IsShown(refs.popupDialog1) || !popup.currentItemInPopup ||
        !HasEntries(popup.currentItemInPopup->keyMaterialItemIdList)) {
        return false;
    }
    const KeyItem open = *popup.currentItemInPopup;  // loading the materials' views must not change it
    inventory.TouchSlot(HeldItemIndex(open.keyId));
    if (!receivedItemId.empty()) {
        const int32_t index = inventory.TouchedSlot();
        if (!inventory.IsSelected() || index < 0 ||
            saveData->itemDatas[static_cast<std::size_t>(index)].keyId != receivedItemId) {
            return false;
        }
    }
    const KeyItem* held = FindHeldItem(open.keyId);
    if (!held || held->keyCount <= 0) return false;
    std::vector<std::string> materials;
    for (const std::string& id : *open.keyMaterialItemIdList) {
        if (KeyItems::GetKeyItemFromId(id)) materials.push_back(id);
    }
    if (!HasRoomAfterUse({open.keyId}, materials)) return false;
    RemovePopupItem1InForeground();
    LogUsedItem(*held);
    TakeOnePiece(open.keyId);
    bool added = false;
    for (const std::string& id : materials) added = AddKeyItem(id, true, false) || added;
    OpenPopupArea();
    CancelSelectedItemInList(inventory.LastSlot());
    return added;
}

}  // namespace kuroha
