#pragma once
// The player's whole progress, as kept in memory and written to the save "SKUROHA".
// Fields stand in the order the save writes them; a default-made SaveData is a new game.
#include <cstdint>
#include <string>
#include <vector>

#include "data/content_records.h"
#include "data/flag_dictionary.h"

namespace kuroha {

// Where the player stands; both room records are stored whole, not as ids.
struct RoomManagerItem {
    std::string rmCurrentParentRoomName;   // main room layout shown
    std::string rmCurrentSubRoomRectName;  // close-up node last shown; kept on return to a main view
    RoomItem rmLastRoomItem;
    RoomItem rmCurrentRoomItem;

    bool operator==(const RoomManagerItem&) const = default;
};

// One message of the log; only the kinds 0, 1, 4 and 5 are logged.
struct LogItem {
    int32_t logType = 0;
    std::string logText;

    bool operator==(const LogItem&) const = default;
};

struct SaveData {
    std::vector<KeyItem> itemDatas;  // inventory in order of first taking; keyCount = number held
    RoomManagerItem roomManagerItem;
    // The two dictionaries never appear in the save's JSON themselves; they travel as the
    // serialized strings below, filled just before a save and emptied after a load.
    FlagDictionary<bool> gameBoolDatas;
    FlagDictionary<int32_t> gameIntDatas;
    std::string serizlizedGameBoolDatas;  // spelled so in the save file
    std::string serizlizedGameIntDatas;
    std::vector<HintItem> hintDatas;
    std::vector<LogItem> logDatas;  // at most MAX_COUNT_FOR_LOGS entries
    bool saved = false;             // true from the first regular save until start over

    bool operator==(const SaveData&) const = default;
};

}  // namespace kuroha
