#pragma once
// The content completeness check: the tables and the templates of every package, read together.
//
// - every event of every spot (room layouts, close-ups, item views, puzzle views) names something
//   that exists: an item (GET_ITEM, ITEM_CHANGE_SELF and its required item, ITEM_DISASSEMBLE's
//   required item), a main room (MOVE_MAIN_ROOM) or a sub room (MOVE_SUB_ROOM) of the rooms table,
//   a close-up view (LOOK_SPARE), a puzzle view (LOOK_GIMMICK, once any puzzle view exists), a key
//   event the game handles (KEY_EVENT) or an object-action code it plays (OBJECT_ACTION);
// - every picture a table names exists (an item's list icon, kuroha_<keyIconFileName>); pictures
//   named by templates are checked by the template check;
// - every item of the items table can be had: a spot's GET_ITEM, a combination's product, a
//   take-apart's parts, an item changed into by ITEM_CHANGE_SELF, or one handed out by the code of
//   a key event (code_items::ItemsGivenByCode);
// - every row of the keyevents table is a key event the game runs as a row, each such key event
//   has its row, the items and objects the rows name are in their tables, and a Japanese line
//   without its English cell has a row in texts; the items of the storyitems table are items;
// - every touch rule names a room, an event (close-up, puzzle, key event, item) that exists, flags
//   the story sets (data/touch_rule_table.h) and an item, and its refusal line has a row in texts;
// - every item of the items table has its view, once any item view exists;
// - every close-up view and every puzzle view is opened from some spot.
//
// A fault is "<file>: <spot>: <what>", the spot being the path of the node that holds the events
// and the event's place in its list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packer/template_check.h"

namespace kuroha::packer {

struct ContentFile {
    std::string shownPath;  // for messages
    std::string folder;     // the folder it lies in: "tables", "room", "item", "spare", "gimmick"
    std::string assetName;  // "rooms", "bg_game01_01", ...
    std::string text;
};

struct CompletenessInput {
    std::vector<ContentFile> files;
    const KnownNames* known = nullptr;  // nullptr: table pictures are not checked
    std::vector<std::string> keyEvents;    // empty: the game's own (KeyEventIds)
    std::vector<std::string> actionCodes;  // empty: the game's own (ObjectActionCodes)
};

// Nothing when the content is complete; otherwise the first fault.
std::optional<std::string> CheckCompleteness(const CompletenessInput& input);

// The folder a content file is sorted by: "tables" for .tsv files, else its parent folder's name.
std::string ContentFolderOf(const std::string& path);

}  // namespace kuroha::packer
