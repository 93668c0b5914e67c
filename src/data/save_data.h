#pragma once
// The player's whole progress, as kept in memory and written to the save "SKUROHA".
// Fields stand in the order the save writes them; a default-made SaveData is a new game.
#include <cstddef>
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

// What the game can put into a save, so a reader can refuse a damaged or forged one before it
// costs memory (a save that exceeds them is set aside like any unreadable save):
inline constexpr std::size_t kMaxSavedItemRecords = 20;   // one record per slot of the item list
inline constexpr std::size_t kMaxSavedLogEntries = 50;    // AppProperty::Define::MAX_COUNT_FOR_LOGS
inline constexpr std::size_t kMaxSavedHintRows = 256;     // one per row of the hints table, far more than it has
inline constexpr std::size_t kMaxSavedFlags = 4096;       // key events, puzzles, close-ups and place keys: a few hundred
inline constexpr std::size_t kMaxSavedDictionaryTextBytes = 512 * 1024;  // 4096 flags take well under this
inline constexpr int kMaxSaveJsonNesting = 16;            // the record nests four levels deep
inline constexpr std::int32_t kMaxHeldPieces = 99;        // of one item kind; the game hands out a few at most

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
