#pragma once
// The JSON form of SaveData in the save file: one object whose members are SaveData's fields in
// declaration order, records nested as objects, lists as arrays. The two dictionaries never
// appear themselves; they travel as their serialized strings. A null id list is written as
// null, an empty one as [], so both read back as they were.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/save_data.h"
#include "data/saver.h"
#include "platform/result.h"

namespace kuroha {

nlohmann::ordered_json SaveDataToJson(const SaveData& data);

// Reads the JSON form. Missing members keep their defaults and unknown members are ignored; a
// null string reads as empty, a null list as empty (an id list as null). Fails, naming the
// member, on a member of the wrong type, an integer outside 32 bits, or a serialized dictionary
// string that does not decode to its dictionary type. The dictionaries themselves stay empty:
// the game rebuilds them from the strings after a load.
engine::Result<SaveData> SaveDataFromJson(const nlohmann::ordered_json& json);

template <>
struct SaveJson<SaveData> {
    // Compact JSON; text that is not UTF-8 is written with U+FFFD in its place.
    static std::string Write(const SaveData& data);
    static engine::Result<SaveData> Read(std::string_view jsonText);
};

}  // namespace kuroha
