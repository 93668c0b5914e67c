// The inventory and the item list's selection. The inventory is saved with the progress; the
// selection is not: a touch on a slot selects its item, a second touch opens it in the item
// dialog, a third closes it and clears the selection.
#include <algorithm>
#include <string>
#include <string_view>

#include "data/content_tables.h"
#include "platform/node.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/popup_text.h"
#include "scene/scene_nodes.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

constexpr int32_t kMonologue = static_cast<int32_t>(PopupType::Monologue);
constexpr int32_t kMessage = static_cast<int32_t>(PopupType::Message);

// The item that the player holds up in the cellar while it is selected (flags "ke025"/"ke025S").
constexpr std::string_view kHeldUpItemId = code_items::kLantern;
constexpr std::string_view kHeldUpCloseUp = "spare028";

bool IsAnyDialogOpen(const GameManager& game) {
    return IsShown(GameProbe(game).Nodes().popupDialog1) || IsShown(GameProbe(game).Nodes().popupDialog2) || IsShown(GameProbe(game).Nodes().popupDialog3);
}

engine::Node* SlotIcon(const GameManager& game, int32_t index) {
    engine::Node* content = GameProbe(game).Nodes().content.Get();
    engine::Node* slot = content && index >= 0 ? content->Child(static_cast<std::size_t>(index)) : nullptr;
    return slot ? slot->FindChild("Image") : nullptr;
}

}  // namespace

KeyItem* GameManager::FindHeldItem(std::string_view keyId) {
    if (!saveData) return nullptr;
    for (KeyItem& held : saveData->itemDatas) {
        if (held.keyId == keyId) return &held;
    }
    return nullptr;
}

int32_t GameManager::HeldItemIndex(std::string_view keyId) const {
    if (!saveData) return -1;
    for (std::size_t i = 0; i < saveData->itemDatas.size(); ++i) {
        if (saveData->itemDatas[i].keyId == keyId) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t GameManager::ItemSlotCapacity() const {
    const engine::Node* content = refs.content.Get();
    return content ? static_cast<int32_t>(content->ChildCount()) : kItemSlotCount;
}

// A scene without an item list (a tool, a test of key events) keeps the inventory all the same,
// up to the list's usual size.
bool GameManager::ShowInItemList(bool allRefresh, bool alreadyExist, const KeyItem& record) {
    if (!refs.content) return alreadyExist || static_cast<int32_t>(saveData->itemDatas.size()) <= kItemSlotCount;
    return RefreshItemListDisplay(allRefresh, alreadyExist, &record) != nullptr;
}

bool GameManager::AddKeyItem(const std::string& eventId, bool allRefresh, bool synthFlag) {
    const KeyItem* row = KeyItems::GetKeyItemFromId(eventId);
    if (!row || !saveData) return false;
    std::vector<KeyItem>& items = saveData->itemDatas;
    int32_t index = HeldItemIndex(row->keyId);
    if (index >= 0) {
        KeyItem& held = items[static_cast<std::size_t>(index)];
        ++held.keyCount;
        if (!ShowInItemList(allRefresh, true, held)) return false;  // the count stays raised
    } else {
        KeyItem record = *row;
        record.keyCount = 1;
        items.push_back(record);
        if (!ShowInItemList(allRefresh, false, items.back())) {
            items.pop_back();
            return false;
        }
        index = static_cast<int32_t>(items.size()) - 1;
    }
    const KeyItem entry = items[static_cast<std::size_t>(index)];
    ChangeItemInPopupDialog1(entry.keyId);
    PrepareOpenItemInPopupDialog1(&entry, true, synthFlag);
    return true;
}

bool GameManager::RemoveKeyItem(const std::string& keyId) {
    KeyItem* held = keyId.empty() ? nullptr : FindHeldItem(keyId);
    if (!held || held->keyCount <= 0) return false;
    const KeyItem used = *held;
    if (held->keyCount > 1) {
        --held->keyCount;
        RefreshItemListDisplay(true, false, nullptr);
    } else {
        held->keyCount = 0;
        std::erase_if(saveData->itemDatas, [&keyId](const KeyItem& item) { return item.keyId == keyId; });
        RefreshItemListDisplay(true, false, nullptr);
        CancelSelectedItemInList(inventory.LastSlot());
    }
    LogUsedItem(used);
    return true;
}

void GameManager::LogUsedItem(const KeyItem& item) {
    CreateNewLog(5, popup_text::IsJapanese() ? "『" + item.keyNameJP + "』を消費" : item.keyNameEN + " removed.");
}

void GameManager::CancelSelectedItemInList(int32_t index) {
    SetItemSlotFrame(index, false);
    inventory.Clear();
}

void GameManager::ResetSelectedStatusForItemList() {
    const int32_t count = saveData ? static_cast<int32_t>(saveData->itemDatas.size()) : 0;
    for (int32_t i = 0; i < count; ++i) SetItemSlotFrame(i, false);
    inventory.Clear();
}

void GameManager::TouchItemInList(int32_t index) {
    if (IsShown(refs.MessageArea) && !IsAnyDialogOpen(*this)) {
        std::vector<PopupItem>& stack = popup.popupItems;
        // A monologue must be read to its end.
        if (!stack.empty() && stack.back().popupType == kMonologue) return;
        const bool onlyPlainMessages =
            std::all_of(stack.begin(), stack.end(), [](const PopupItem& entry) { return entry.popupType == kMessage; });
        if (onlyPlainMessages) {
            // The plain messages are put away as a full close would, without the touch lock: the
            // player is already touching the list.
            stack.clear();
            SetActive(refs.MessageArea, false);
            SetActive(refs.CloseButton, false);
            SetActive(refs.popupBackground, false);
            RefreshMoveButtons();
        }
    }
    if (IsShown(refs.popupDialog3) || !saveData || index < 0 || index >= static_cast<int32_t>(saveData->itemDatas.size())) {
        return;
    }
    inventory.TouchSlot(index);
    const KeyItem touched = saveData->itemDatas[static_cast<std::size_t>(index)];
    engine::Node* icon = SlotIcon(*this, index);
    if (icon && icon->IsActiveSelf()) {
        SetItemSlotFrame(inventory.LastSlot(), false);
        SetItemSlotFrame(index, true);
        if (inventory.IsSelected() && index == inventory.LastSlot()) {
            TouchSelectedItemAgain(touched);
        } else {
            inventory.Select(touched);
            PlaySoundEffect("se_selectitem");
        }
    }
    inventory.SetLastSlot(index);
    ApplyHeldUpItemRule(touched);
}

// The second touch on the selected slot opens the item; the third closes it and clears the selection.
void GameManager::TouchSelectedItemAgain(const KeyItem& touched) {
    ChangeItemInPopupDialog1(touched.keyId);
    const std::optional<KeyItem>& open = popup.currentItemInPopup;
    const std::optional<KeyItem>& selected = inventory.SelectedItem();
    if (!inventory.IsOpened() && open && selected && open->keyId == selected->keyId) {
        RemovePopupItem1InForeground();
        const KeyItem record = saveData->itemDatas[static_cast<std::size_t>(inventory.TouchedSlot())];
        PrepareOpenItemInPopupDialog1(&record, false, false);
        OpenPopupArea();
        inventory.Open();
        PlaySoundEffect("se_openitem");
        return;
    }
    if (IsShown(refs.popupDialog1)) RefreshForPopupContents(true);
    CancelSelectedItemInList(inventory.LastSlot());
    PlaySoundEffect("se_selectitem");
}

// Holding "item021" up lights the cellar's close-up; any other outcome of a touch on the list puts
// it down again.
void GameManager::ApplyHeldUpItemRule(const KeyItem& touched) {
    if (touched.keyId == kHeldUpItemId && inventory.IsSelected()) {
        if (!GetFlag("ke025") && GetFlag("ke025S")) {
            SetFlag("ke025", true);
            SetFlag("ke025S", false);
        }
    } else if (GetFlag("ke025") && !GetFlag("ke025S")) {
        SetFlag("ke025", false);
        SetFlag("ke025S", true);
    }
    engine::Node* dialog = IsShown(refs.popupDialog2) ? refs.popupDialog2.Get() : nullptr;
    engine::Node* spares = dialog ? dialog->Find("Container/Spares") : nullptr;
    engine::Node* view = popup_text::LastLiveChild(spares);
    if (view && view->Name() == kHeldUpCloseUp) RefreshItemAndObjectInRoom(view);
}

}  // namespace kuroha
