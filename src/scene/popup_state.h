#pragma once
// The popup stack and what the popups remember between touches (game_manager_popups.cpp and
// game_manager_popup_dialogs.cpp work on it; nothing outside GameManager writes it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/content_records.h"
#include "platform/node.h"
#include "platform/object.h"
#include "scene/popup_item.h"

namespace kuroha {

struct PopupState {
    std::vector<PopupItem> popupItems;  // the stack; the last entry is in front
    std::optional<KeyItem> currentItemInPopup;
    bool gettingItemFlag = false;
    bool gestureDownAndRemoveMessagePopupFlag = false;
    bool removeActionFromRefreshPopup = false;
    engine::Handle<engine::Node> linkedBackgroundObjectForPopup;
    engine::Handle<engine::Node> linkedBackgroundItemForPopup;
    std::vector<std::string> lastMessages;  // the list given to the previous CreateAndOpenMessages
    std::function<void(int32_t type, const std::string& text)> logObserver;  // hears every text the popups log
};

}  // namespace kuroha
