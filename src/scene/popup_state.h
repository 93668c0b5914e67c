#pragma once
// The popup stack and what the popups remember between touches: the item the item dialog shows,
// whether a new-item entry is being shown, whether the touch now down advanced a message, the
// spot the popups were opened from, the last message list and the log's observer.
// game_manager_popups.cpp and game_manager_popup_dialogs.cpp work on it; nothing outside
// GameManager writes it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/content_records.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "scene/popup_item.h"

namespace kuroha {

class PopupState {
public:
    // ---------------------------------------------------------------- the stack
    // Bottom first; the last entry is in front.
    const std::vector<PopupItem>& Entries() const { return m_popupItems; }
    bool IsEmpty() const { return m_popupItems.empty(); }
    // The entry in front; the stack must not be empty.
    PopupItem& Front() { return m_popupItems.back(); }
    const PopupItem& Front() const { return m_popupItems.back(); }
    // The front entry's type, or 0 (a message) when the stack is empty.
    int32_t FrontType() const { return m_popupItems.empty() ? 0 : m_popupItems.back().popupType; }
    bool IsFront(PopupType type) const { return !m_popupItems.empty() && FrontType() == static_cast<int32_t>(type); }
    // True when every entry is of this type (and when the stack is empty).
    bool HoldsOnly(PopupType type) const {
        return std::all_of(m_popupItems.begin(), m_popupItems.end(),
                           [type](const PopupItem& entry) { return entry.popupType == static_cast<int32_t>(type); });
    }
    // The popup dialog of the nearest entry from the front that has one (1 an item, 2 a close-up,
    // 3 a puzzle), or 0 when only messages are left.
    int NearestDialog() const {
        for (auto it = m_popupItems.rbegin(); it != m_popupItems.rend(); ++it) {
            if (int dialog = DialogOf(it->popupType)) return dialog;
        }
        return 0;
    }

    // A new entry goes in front, numbered one past the stack it joins, its sound not yet played.
    PopupItem& Push(int32_t type, bool getNewItem, bool synthFlag, const std::string& stateCode) {
        PopupItem entry;
        entry.popupNumber = static_cast<int32_t>(m_popupItems.size()) + 1;
        entry.popupType = type;
        entry.getNewItemFlag = getNewItem;
        entry.synthItemFlag = synthFlag;
        entry.soundFlag = true;
        entry.popupImageStateCode = stateCode;
        m_popupItems.push_back(std::move(entry));
        return m_popupItems.back();
    }
    // The front entry leaves the stack; answers its type. The stack must not be empty.
    int32_t PopFront() {
        const int32_t type = m_popupItems.back().popupType;
        m_popupItems.pop_back();
        return type;
    }
    // Every entry of this type leaves the stack, wherever it stands.
    void RemoveAll(PopupType type) {
        std::erase_if(m_popupItems, [type](const PopupItem& entry) { return entry.popupType == static_cast<int32_t>(type); });
    }
    void Clear() { m_popupItems.clear(); }
    // No entry plays its sound any more; answers how many advances empty the stack at most (each
    // text of each entry, and one more per entry).
    std::size_t SilenceAll() {
        std::size_t steps = 0;
        for (PopupItem& entry : m_popupItems) {
            entry.soundFlag = false;
            steps += entry.popupCustomTextList.size() + 1;
        }
        return steps;
    }

    // ---------------------------------------------------------------- the item dialog's item
    // The content record of the item the item dialog shows, or empty (an item view that is no item).
    const std::optional<KeyItem>& ItemInPopup() const { return m_currentItemInPopup; }
    void SetItemInPopup(const KeyItem* row) { m_currentItemInPopup = row ? std::optional<KeyItem>(*row) : std::nullopt; }

    // ---------------------------------------------------------------- flags
    // A new-item entry has been shown in front and not yet turned into a plain one or closed.
    bool IsGettingItem() const { return m_gettingItemFlag; }
    void StartGettingItem() { m_gettingItemFlag = true; }
    void EndGettingItem() { m_gettingItemFlag = false; }
    // The touch now down advanced a message, so the close button it may also press does not
    // advance another; cleared when the finger is lifted.
    bool TouchAdvancedMessage() const { return m_gestureDownAndRemoveMessagePopupFlag; }
    void SetTouchAdvancedMessage(bool advanced) { m_gestureDownAndRemoveMessagePopupFlag = advanced; }

    // ---------------------------------------------------------------- the spot behind the popups
    // The "Object" and "Item" children of the spot the popups were opened from (what a solved
    // puzzle or a close-up changes); weak, a spot that died reads empty.
    const engine::Handle<engine::Node>& LinkedObject() const { return m_linkedBackgroundObjectForPopup; }
    const engine::Handle<engine::Node>& LinkedItem() const { return m_linkedBackgroundItemForPopup; }
    void LinkToSpot(engine::Node* object, engine::Node* item) {
        m_linkedBackgroundObjectForPopup = object;
        m_linkedBackgroundItemForPopup = item;
    }

    // ---------------------------------------------------------------- messages and their log
    // messages become the last list opened; answers whether it was the last one already (a list
    // opened again at once is not logged again).
    bool RememberMessages(const std::vector<std::string>& messages) {
        const bool sameAsLast = messages == m_lastMessages;
        m_lastMessages = messages;
        return sameAsLast;
    }
    // Hears every text the popups log.
    void ObserveLog(std::function<void(int32_t type, const std::string& text)> observer) {
        m_logObserver = std::move(observer);
    }
    void TellLogObserver(int32_t type, const std::string& text) const {
        if (m_logObserver) m_logObserver(type, text);
    }

    void VisitReferences(engine::ReferenceVisitor& visitor) {
        visitor.Visit(m_linkedBackgroundObjectForPopup);
        visitor.Visit(m_linkedBackgroundItemForPopup);
    }

private:
    friend struct GameManagerTestAccess;  // the unit tests set up exact states (tests/unit/scene)

    static int DialogOf(int32_t type) {
        switch (static_cast<PopupType>(type)) {
        case PopupType::Item: return 1;
        case PopupType::Spare: return 2;
        case PopupType::Gimmick: return 3;
        default: return 0;
        }
    }

    std::vector<PopupItem> m_popupItems;
    std::optional<KeyItem> m_currentItemInPopup;
    bool m_gettingItemFlag = false;
    bool m_gestureDownAndRemoveMessagePopupFlag = false;
    engine::Handle<engine::Node> m_linkedBackgroundObjectForPopup;
    engine::Handle<engine::Node> m_linkedBackgroundItemForPopup;
    std::vector<std::string> m_lastMessages;  // the list given to the previous CreateAndOpenMessages
    std::function<void(int32_t type, const std::string& text)> m_logObserver;
};

}  // namespace kuroha
