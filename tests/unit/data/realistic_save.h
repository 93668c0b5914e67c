/*
 * Builds one fixed, fully populated SaveData for tests that need a save of realistic size and with
 * Japanese text. The values are derived from loop counters, so two calls give equal records and a
 * test can call it again to get the expected value. The flags are set first and serialized near
 * the end, because the strings are a snapshot of the dictionaries.
 */
#pragma once
// A save as it looks late in a game: 400 flags, 20 inventory items (a full item list), 50 log lines, 20 hints,
// with both dictionaries already in their serialized strings, as a regular save writes them.
#include <string>

#include "data/dictionary_extensions.h"
#include "data/save_data.h"

namespace kuroha::testing {

inline SaveData RealisticSaveData() {
    SaveData data;
    for (int i = 0; i < 400; ++i) {
        // Adding 1000 and dropping the first digit pads to three digits: 7 becomes "007". The
        // three key shapes alternate; i = 1 gives "bg_game01_01 Event001 Object kuroha_object001"
        // with the value false. The number keeps all 400 keys distinct, so none replaces another.
        const std::string number = std::to_string(1000 + i).substr(1);
        const std::string key = i % 3 == 0   ? "ke" + number
                                : i % 3 == 1 ? "bg_game01_0" + std::to_string(i % 9) + " Event" + number + " Object kuroha_object" + number
                                             : "gimmick" + number;
        data.gameBoolDatas.Set(key, i % 2 == 0);
    }
    for (int i = 0; i < 20; ++i) {
        const std::string id = "item" + std::to_string(100 + i).substr(1);
        data.itemDatas.push_back(KeyItem{id, id, "古びた鍵 " + id, "Old key " + id,
                                         "引き出しの奥で見つけた小さな鍵。何かを開けられそうだ。",
                                         "A small key found at the back of a drawer.", 1 + i % 3,
                                         std::vector<std::string>{"item090"}, std::nullopt});
    }
    data.roomManagerItem.rmCurrentParentRoomName = "bg_game02_01";
    data.roomManagerItem.rmCurrentSubRoomRectName = "SubRoom4";
    data.roomManagerItem.rmLastRoomItem = RoomItem{"bg_game02_01", "bg_game02_04", "", "bg_game02_02", false, "書斎", "Study"};
    data.roomManagerItem.rmCurrentRoomItem = RoomItem{"sub_game02_04", "", "bg_game02_01", "", true, "机", "Desk"};
    for (int i = 0; i < 20; ++i) {
        const std::string id = "hint" + std::to_string(1000 + i).substr(1);
        data.hintDatas.push_back(HintItem{id, "ヒント " + id, "Hint " + id, "部屋のどこかに鍵がある。", "A key is somewhere in the room.",
                                          "本棚の上を見てみよう。", "Look on top of the bookshelf.", i < 8, i < 3});
    }
    for (int i = 0; i < 50; ++i) {
        data.logDatas.push_back(LogItem{i % 2 == 0 ? 0 : 4, "鍵を手に入れた。 / You got a key. (" + std::to_string(i) + ")"});
    }
    // Flags changed after these two calls would not be in the strings. The integer dictionary has
    // no entries, yet it is still serialized.
    data.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(data.gameBoolDatas);
    data.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(data.gameIntDatas);
    data.saved = true;
    return data;
}

}  // namespace kuroha::testing
