#pragma once
// One entry of the popup stack: a message, an item in the item dialog, a special close-up or a
// puzzle. The last entry of the stack is in front; the last text of an entry is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/content_records.h"

namespace kuroha {

enum class PopupType : int32_t {
    Message = 0,    // plain message; the dialogs stay as they are
    Item = 1,       // item dialog (popup dialog 1)
    Spare = 2,      // special close-up dialog (popup dialog 2)
    Gimmick = 3,    // puzzle dialog (popup dialog 3)
    Monologue = 4,  // the player character's thoughts
};

// Fields in declaration order.
struct PopupItem {
    int32_t popupNumber = 0;  // stack size + 1 when made; not read afterwards
    int32_t popupType = 0;
    std::vector<std::string> popupCustomTextList;  // the last one is shown; advancing removes it
    bool getNewItemFlag = false;  // an item entry for a newly obtained item
    bool synthItemFlag = false;   // the new item came from a combination
    bool soundFlag = true;        // the entry's sound has not been played yet
    std::optional<KeyItem> popupKeyItem;
    std::optional<SpareItem> popupSpareItem;
    std::optional<GimmickItem> popupGimmickItem;
    std::string popupImageStateCode;  // stored, not read
};

}  // namespace kuroha
