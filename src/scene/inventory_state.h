#pragma once
// The item list's selection (not saved): nothing selected, selected (the slot's frame shown), or
// opened (the selected item also shown in the item dialog). GameManager's inventory operations
// (game_manager_inventory.cpp, game_manager_combination.cpp) move it between these; the slots'
// frames and the dialog are theirs to show.
#include <cstdint>
#include <optional>

#include "data/content_records.h"

namespace kuroha {

class InventoryState {
public:
    // The copy of the selected inventory record, kept while the selection lasts (an opened item
    // stays selected), or empty.
    const std::optional<KeyItem>& SelectedItem() const { return m_currentSelectedItem; }
    bool IsSelected() const { return m_selectedItemFlag; }
    bool IsOpened() const { return m_chainSelectedItemFlag; }
    // The slot being touched or selected (-1 before the first touch).
    int32_t TouchedSlot() const { return m_selectedItemIndex; }
    void TouchSlot(int32_t slot) { m_selectedItemIndex = slot; }
    // The slot touched before; 0 when nothing is selected.
    int32_t LastSlot() const { return m_lastSelectedItemIndex; }
    void SetLastSlot(int32_t slot) { m_lastSelectedItemIndex = slot; }

    // item becomes the selection, not opened.
    void Select(const KeyItem& item) {
        m_currentSelectedItem = item;
        m_selectedItemFlag = true;
        m_chainSelectedItemFlag = false;
    }
    // The selected item is shown in the item dialog as well.
    void Open() { m_chainSelectedItemFlag = true; }
    // The item dialog closed; the item stays selected.
    void CloseOpened() { m_chainSelectedItemFlag = false; }
    // Nothing selected, nothing opened; the record is dropped and the last slot is 0.
    void Clear() {
        m_lastSelectedItemIndex = 0;
        m_currentSelectedItem.reset();
        m_selectedItemFlag = false;
        m_chainSelectedItemFlag = false;
    }

private:
    friend struct GameManagerTestAccess;  // the unit tests set up exact states (tests/unit/scene)

    std::optional<KeyItem> m_currentSelectedItem;
    int32_t m_selectedItemIndex = -1;
    int32_t m_lastSelectedItemIndex = 0;
    bool m_selectedItemFlag = false;
    bool m_chainSelectedItemFlag = false;
};

}  // namespace kuroha
