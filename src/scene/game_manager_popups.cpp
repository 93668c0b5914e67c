// The popup stack: making entries, showing the front one, advancing, closing the area, and the
// message line with its close button. The dialogs' views live in game_manager_popup_dialogs.cpp.
#include <cstddef>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/fixed_lines.h"
#include "scene/popup_text.h"

namespace kuroha {
namespace {

using popup_text::kEmptyText;
using popup_text::SetActive;

constexpr int32_t kMessage = static_cast<int32_t>(PopupType::Message);
constexpr int32_t kItem = static_cast<int32_t>(PopupType::Item);
constexpr int32_t kSpare = static_cast<int32_t>(PopupType::Spare);
constexpr int32_t kGimmick = static_cast<int32_t>(PopupType::Gimmick);
constexpr int32_t kMonologue = static_cast<int32_t>(PopupType::Monologue);

bool IsMessageType(int32_t type) { return type == kMessage || type == kMonologue; }

}  // namespace

struct GameManager::PopupSteps {
    static void SetMessageText(const GameManager& manager, const std::string& text) {
        engine::Node* area = manager.refs.MessageArea.Get();
        engine::Node* textNode = area ? area->FindChild("Text") : nullptr;
        if (engine::Text* label = textNode ? textNode->GetComponent<engine::Text>() : nullptr) label->text = text;
    }

    // Adds the text an entry of this type gets and keeps its record. An item, spare or gimmick entry
    // made without its record gets no text (showing it then shows the stand-in text).
    static void AddEntryText(PopupItem& entry, int32_t type, const std::string& message, const KeyItem* keyItem,
                      const SpareItem* spareItem, const GimmickItem* gimmickItem) {
        std::vector<std::string>& texts = entry.popupCustomTextList;
        if (IsMessageType(type)) {
            texts.push_back(popup_text::ForPlayer(popup_text::OrEmptyText(message)));
        } else if (type == kItem) {
            if (!keyItem) return;
            const std::string& description = popup_text::Localized(keyItem->keyDescriptionJP, keyItem->keyDescriptionEN);
            texts.push_back(popup_text::ForPlayer(!message.empty() ? message : popup_text::OrEmptyText(description)));
            entry.popupKeyItem = *keyItem;
        } else if (type == kSpare) {
            if (!spareItem) return;
            texts.push_back(popup_text::ForPlayer(popup_text::OrEmptyText(
                popup_text::Localized(spareItem->spareDescriptionJP, spareItem->spareDescriptionEN))));
            entry.popupSpareItem = *spareItem;
        } else if (type == kGimmick) {
            if (!gimmickItem) return;
            texts.push_back(popup_text::ForPlayer(popup_text::OrEmptyText(
                popup_text::Localized(gimmickItem->gimmickDescriptionJP, gimmickItem->gimmickDescriptionEN))));
            entry.popupGimmickItem = *gimmickItem;
        } else {
            texts.push_back(popup_text::ForPlayer(kEmptyText));
        }
    }

    // A Japanese line about to be shown to a player of another language that the "texts" table does
    // not turn into English: a fault of the content (the build refuses a table that misses a fixed
    // line of the program), so it is logged; the player reads the Japanese line.
    static void WarnOfLinesWithoutEnglish(const std::vector<std::string>& lines) {
        if (popup_text::IsJapanese()) return;
        for (const std::string& line : lines) {
            if (HoldsJapaneseScript(line) && !TextItems::EnglishFor(line)) {
                engine::Log::Error("GameManager: [" + line + "] has no English form in the texts table");
            }
        }
    }

    static void ShowOnlyDialog(GameManager& manager, int dialogNumber) {
        SetActive(manager.refs.popupDialog1, dialogNumber == 1);
        SetActive(manager.refs.popupDialog2, dialogNumber == 2);
        SetActive(manager.refs.popupDialog3, dialogNumber == 3);
    }

    static void ShowNewItemFrame(GameManager& manager, bool newItem) {
        engine::Node* dialog = manager.refs.popupDialog1.Get();
        if (!dialog) return;
        SetActive(dialog->Find("Container/Background/Frame01"), !newItem);
        SetActive(dialog->Find("Container/Background/Frame02"), newItem);
    }

    // An item entry in front: the new-item frame and, the first time only, the new-item sound and a
    // fresh copy of the item's view.
    static void ShowItemEntry(GameManager& manager) {
        PopupItem& front = manager.popup.popupItems.back();
        if (front.getNewItemFlag) {
            manager.popup.gettingItemFlag = true;
            ShowNewItemFrame(manager, true);
            if (front.soundFlag) {
                front.soundFlag = false;
                const char* sound = front.synthItemFlag ? "se_synthitem" : "se_getitem";
                const std::string keyId = front.popupKeyItem ? front.popupKeyItem->keyId : std::string();
                manager.PlaySoundEffect(sound);
                if (!keyId.empty()) manager.ChangeItemInPopupDialog1(keyId);
            }
        } else {
            ShowNewItemFrame(manager, false);
        }
        ShowOnlyDialog(manager, 1);
    }

    // An item, close-up or puzzle entry just left the stack: the dialog shown is now the one of the
    // nearest entry below that has one (none when only messages are left). A message in front leaves
    // the dialogs as they are, so without this an item opened over a message and closed again left
    // its view up, touchable, under the message.
    static void ShowDialogAfterGoneEntry(GameManager& manager, int32_t goneType) {
        if (goneType != kItem && goneType != kSpare && goneType != kGimmick) return;
        int dialog = 0;
        for (auto it = manager.popup.popupItems.rbegin(); it != manager.popup.popupItems.rend() && dialog == 0; ++it) {
            dialog = it->popupType == kItem ? 1 : it->popupType == kSpare ? 2 : it->popupType == kGimmick ? 3 : 0;
        }
        ShowOnlyDialog(manager, dialog);
    }

    static void ShowFrontEntry(GameManager& manager) {
        const PopupItem& front = manager.popup.popupItems.back();
        const int32_t type = front.popupType;
        SetMessageText(manager, front.popupCustomTextList.empty() ? kEmptyText : front.popupCustomTextList.back());
        manager.ChangeMessageBackgroundImage(type);
        if (type == kItem) {
            ShowItemEntry(manager);
        } else if (type == kSpare) {
            ShowOnlyDialog(manager, 2);
        } else if (type == kGimmick) {
            ShowOnlyDialog(manager, 3);
        }
        // Messages leave the dialogs as they are: a message can stand over an open close-up.
    }

    // Every text the popups log goes through here, so a test or a tool can follow the log's input
    // whatever the log itself keeps.
    // A fixed Japanese line goes into the log as the player read it (in English for every player but a
    // Japanese one), like every other logged text.
    static void LogText(GameManager& manager, int32_t type, const std::string& text) {
        const std::string& shown = popup_text::ForPlayer(text);
        if (manager.popup.logObserver) manager.popup.logObserver(type, shown);
        manager.CreateNewLog(type, shown);
    }

    // The last entry went: hide everything, lock touches for spaceLimitTime (the lock runs in Update),
    // bring the room's move buttons back and end the running object actions.
    static void ClosePopupArea(GameManager& manager) {
        manager.restrictTouchFlag = true;
        manager.spaceTime = 0.0f;
        manager.spaceFlag = true;
        SetActive(manager.refs.popupBackground, false);
        ShowOnlyDialog(manager, 0);
        SetActive(manager.refs.MessageArea, false);
        SetActive(manager.refs.CloseButton, false);
        manager.RefreshMoveButtons();
        manager.popup.removeActionFromRefreshPopup = true;
        manager.RemoveAllActionItems();
    }
};

void GameManager::CreatePopupItem(bool multiLines, bool createNew, int32_t type, const std::string& message,
                                  bool getNewItem, bool synthFlag, const KeyItem* keyItem,
                                  const SpareItem* spareItem, const GimmickItem* gimmickItem,
                                  const std::string& stateCode) {
    if (!refs.MessageArea) return;
    std::vector<PopupItem>& items = popup.popupItems;
    if (createNew) {
        PopupItem entry;
        entry.popupNumber = static_cast<int32_t>(items.size()) + 1;
        entry.popupType = type;
        entry.getNewItemFlag = getNewItem;
        entry.synthItemFlag = synthFlag;
        entry.soundFlag = true;
        entry.popupImageStateCode = stateCode;
        items.push_back(std::move(entry));
    } else if (items.empty()) {
        engine::Log::Error("GameManager: [" + message + "] no popup entry to add the text to");
        return;
    }
    if (IsMessageType(type) || type == kItem) PopupSteps::WarnOfLinesWithoutEnglish({message});
    PopupSteps::AddEntryText(items.back(), type, message, keyItem, spareItem, gimmickItem);
    PopupSteps::SetMessageText(*this, {});
    if (!multiLines && (type == kMessage || type == kItem || type == kMonologue) && !message.empty()) {
        PopupSteps::LogText(*this, type, message);
    }
}

void GameManager::OpenPopupArea() {
    if (!refs.MessageArea) return;
    CloseAllMoveButtons();
    SetActive(refs.MessageArea, true);
    SetActive(refs.CloseButton, true);
    RefreshForPopupContents(false);
}

void GameManager::RefreshForPopupContents(bool removeFlag) {
    std::vector<PopupItem>& items = popup.popupItems;
    if (items.empty()) return;
    CloseAllMoveButtons();
    SetActive(refs.popupBackground, true);
    if (removeFlag) {
        std::vector<std::string>& texts = items.back().popupCustomTextList;
        if (!texts.empty()) texts.pop_back();
        if (texts.empty()) {
            const int32_t goneType = items.back().popupType;
            items.pop_back();
            if (items.empty()) {
                PopupSteps::ClosePopupArea(*this);
                return;
            }
            PopupSteps::ShowDialogAfterGoneEntry(*this, goneType);
        }
    }
    PopupSteps::ShowFrontEntry(*this);
}

void GameManager::CreateAndOpenMessages(int32_t type, const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    PopupSteps::WarnOfLinesWithoutEnglish(messages);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        CreatePopupItem(true, i == 0, type, messages[i], false, false, nullptr, nullptr, nullptr, {});
    }
    OpenPopupArea();
    const bool sameAsLast = messages == popup.lastMessages;
    popup.lastMessages = messages;
    if (sameAsLast) return;
    // The last text is shown first, so the log gets them in the order they are read.
    for (std::size_t i = messages.size(); i > 0; --i) PopupSteps::LogText(*this, type, messages[i - 1]);
}

void GameManager::RemovePopupItem1InForeground() {
    std::erase_if(popup.popupItems, [](const PopupItem& entry) { return entry.popupType == kItem; });
}

bool GameManager::RemoveMessageOnlyItemInForegroundPopup(bool checkOnly) {
    if (popup.popupItems.empty()) return false;
    if (!IsMessageType(popup.popupItems.back().popupType)) return false;
    if (checkOnly) return true;
    PlaySoundEffect("se_button1");
    RefreshForPopupContents(true);
    return true;
}

int32_t GameManager::GetItemTypeInForegroundPopup() const {
    return popup.popupItems.empty() ? 0 : popup.popupItems.back().popupType;
}

// Always empties the stack, however many entries and texts it holds: the player is leaving the
// game view, and an entry left behind would reopen over the next visit. The entries' sounds are
// dropped first, so advancing through a new-item entry on the way out plays nothing.
void GameManager::CloseAllPopupItems() {
    std::size_t steps = 0;
    for (PopupItem& entry : popup.popupItems) {
        entry.soundFlag = false;
        steps += entry.popupCustomTextList.size() + 1;
    }
    while (!popup.popupItems.empty() && steps-- > 0) RefreshForPopupContents(true);
    popup.gettingItemFlag = false;  // no new-item entry is left to turn into a plain one
}

void GameManager::ButtonClickForClose() {
    inventory.CloseOpened();
    popup.gettingItemFlag = false;
    // The touch that pressed the button has already advanced a message.
    if (popup.gestureDownAndRemoveMessagePopupFlag) return;
    PlaySoundEffect("se_button1");
    RefreshForPopupContents(true);
}

void GameManager::ChangeMessageBackgroundImage(int32_t type) {
    engine::Node* area = refs.MessageArea.Get();
    if (!area) return;
    SetActive(area->FindChild("Image1"), type == kMonologue);
    SetActive(area->FindChild("Image2"), type != kMonologue);
}

void GameManager::TurnNewItemEntryIntoPlainEntry() {
    engine::Node* dialog = refs.popupDialog1.Get();
    if (!popup.gettingItemFlag || !dialog || !dialog->IsActiveSelf() || popup.popupItems.empty()) return;
    PopupItem& front = popup.popupItems.back();
    if (front.popupType != kItem || !front.getNewItemFlag || !front.popupKeyItem) return;
    if (!front.popupKeyItem->keyId.starts_with("item")) return;
    front.getNewItemFlag = false;
    popup.gettingItemFlag = false;
    const KeyItem* row = KeyItems::GetKeyItemFromId(front.popupKeyItem->keyId);
    const KeyItem& item = row ? *row : *front.popupKeyItem;
    const std::string& name = popup_text::OrEmptyText(popup_text::Localized(item.keyNameJP, item.keyNameEN));
    if (front.popupCustomTextList.empty()) {
        front.popupCustomTextList.push_back(name);
    } else {
        front.popupCustomTextList.front() = name;
    }
    PopupSteps::SetMessageText(*this, name);
    PopupSteps::ShowNewItemFrame(*this, false);
}

void GameManager::LinkPopupToSpot(engine::Node* spot) {
    popup.linkedBackgroundObjectForPopup = spot ? spot->FindChild("Object") : nullptr;
    popup.linkedBackgroundItemForPopup = spot ? spot->FindChild("Item") : nullptr;
}

}  // namespace kuroha
