/*
 * Converts the player's progress to JSON and back. Writing has two routes, a document built by
 * SaveDataToJson and text appended directly by SaveJson::Write, and both must name the same
 * members in the same order. Reading parses the text, then runs one Reader over the document,
 * which checks presence, type and limits and stops at the first fault, so the caller gets either a
 * complete SaveData or an error naming the place. The flag dictionaries travel as encoded strings:
 * writing encodes them afresh when they hold entries, and reading checks that the strings decode
 * but leaves the dictionaries themselves empty.
 */
#include "data/save_data_json.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "data/dictionary_extensions.h"
#include "data/json_text_writer.h"
#include "platform/json_limits.h"

namespace kuroha {
namespace {

using Json = nlohmann::ordered_json;

// An absent list becomes null and an empty one becomes an empty array; Reader::Ids keeps the two
// apart on the way back.
Json IdListToJson(const IdList& list) { return list ? Json(*list) : Json(nullptr); }

// The ordered JSON type keeps keys in the order they are first assigned, so the order of these
// lines is the order in the text. It must match WriteRoomItem.
Json RoomItemToJson(const RoomItem& room) {
    Json json = Json::object();
    json["roomId"] = room.roomId;
    json["leftRoomId"] = room.leftRoomId;
    json["backRoomId"] = room.backRoomId;
    json["rightRoomId"] = room.rightRoomId;
    json["subRoomFlag"] = room.subRoomFlag;
    json["roomNameJP"] = room.roomNameJP;
    json["roomNameEN"] = room.roomNameEN;
    return json;
}

// A member added here also belongs in WriteKeyItem, at the same place, and in Reader::KeyItemFrom,
// which refuses a record that lacks a member it asks for.
Json KeyItemToJson(const KeyItem& item) {
    Json json = Json::object();
    json["keyId"] = item.keyId;
    json["keyIconFileName"] = item.keyIconFileName;
    json["keyNameJP"] = item.keyNameJP;
    json["keyNameEN"] = item.keyNameEN;
    json["keyDescriptionJP"] = item.keyDescriptionJP;
    json["keyDescriptionEN"] = item.keyDescriptionEN;
    json["keyCount"] = item.keyCount;
    json["keySynthesisItemIdList"] = IdListToJson(item.keySynthesisItemIdList);
    json["keyMaterialItemIdList"] = IdListToJson(item.keyMaterialItemIdList);
    return json;
}

// Paired with WriteHintItem for the order of the keys and with Reader::HintItemFrom for their
// names and types.
Json HintItemToJson(const HintItem& hint) {
    Json json = Json::object();
    json["hintId"] = hint.hintId;
    json["hintTitleJP"] = hint.hintTitleJP;
    json["hintTitleEN"] = hint.hintTitleEN;
    json["hintDescriptionJP"] = hint.hintDescriptionJP;
    json["hintDescriptionEN"] = hint.hintDescriptionEN;
    json["hintAnswerDescriptionJP"] = hint.hintAnswerDescriptionJP;
    json["hintAnswerDescriptionEN"] = hint.hintAnswerDescriptionEN;
    json["unlockHint"] = hint.unlockHint;
    json["unlockAnswer"] = hint.unlockAnswer;
    return json;
}

// Builds the path used in faults: "itemDatas[2]" and "keyCount" give "itemDatas[2].keyCount",
// while a member of the save itself, with an empty where, is just its name.
std::string Join(const std::string& where, const char* name) {
    return where.empty() ? std::string(name) : where + "." + name;
}

// The text form of the records, written directly (see json_text_writer.h); SaveDataToJson
// above builds the same text as a document, and the tests hold the two equal.
void WriteIdList(std::string& out, const IdList& list) {
    if (!list) {
        out += "null";
        return;
    }
    // Next() goes before each element and End() after the last. With an empty list the loop does
    // nothing and an empty array remains, distinct from the null above.
    JsonArrayWriter ids(out);
    for (const std::string& id : *list) {
        ids.Next();
        AppendJsonString(out, id);
    }
    ids.End();
}

void WriteRoomItem(std::string& out, const RoomItem& room) {
    JsonObjectWriter json(out);
    json.String("roomId", room.roomId);
    json.String("leftRoomId", room.leftRoomId);
    json.String("backRoomId", room.backRoomId);
    json.String("rightRoomId", room.rightRoomId);
    json.Bool("subRoomFlag", room.subRoomFlag);
    json.String("roomNameJP", room.roomNameJP);
    json.String("roomNameEN", room.roomNameEN);
    json.End();
}

void WriteKeyItem(std::string& out, const KeyItem& item) {
    JsonObjectWriter json(out);
    json.String("keyId", item.keyId);
    json.String("keyIconFileName", item.keyIconFileName);
    json.String("keyNameJP", item.keyNameJP);
    json.String("keyNameEN", item.keyNameEN);
    json.String("keyDescriptionJP", item.keyDescriptionJP);
    json.String("keyDescriptionEN", item.keyDescriptionEN);
    json.Int("keyCount", item.keyCount);
    // Key() leaves the value to be written by someone else, so WriteIdList must append to the same
    // out before anything more goes through json.
    json.Key("keySynthesisItemIdList");
    WriteIdList(out, item.keySynthesisItemIdList);
    json.Key("keyMaterialItemIdList");
    WriteIdList(out, item.keyMaterialItemIdList);
    json.End();
}

void WriteHintItem(std::string& out, const HintItem& hint) {
    JsonObjectWriter json(out);
    json.String("hintId", hint.hintId);
    json.String("hintTitleJP", hint.hintTitleJP);
    json.String("hintTitleEN", hint.hintTitleEN);
    json.String("hintDescriptionJP", hint.hintDescriptionJP);
    json.String("hintDescriptionEN", hint.hintDescriptionEN);
    json.String("hintAnswerDescriptionJP", hint.hintAnswerDescriptionJP);
    json.String("hintAnswerDescriptionEN", hint.hintAnswerDescriptionEN);
    json.Bool("unlockHint", hint.unlockHint);
    json.Bool("unlockAnswer", hint.unlockAnswer);
    json.End();
}

// Reads members without letting the JSON library throw: every access checks the type first.
// Every member the game writes must be there with its type (a record that lacks one was not
// written by the game, and defaults in its place would play on from a state no play reaches);
// only the two id lists of an item may be null, as the game writes a row without them.
// The first fault is kept, named by its path ("itemDatas[2].keyCount").
class Reader {
public:
    // Returns false every time, so a check can end in "return Fail(...)" or "test || Fail(...)"
    // and break the caller's && chain in one step.
    bool Fail(const std::string& where, std::string_view what) {
        if (m_error.empty()) {
            m_error = where + " " + std::string(what);
        }
        return false;
    }
    const std::string& Error() const { return m_error; }

    // The member, or nothing (and the fault "is missing") when it is absent.
    const Json* Member(const Json& object, const char* name, const std::string& where) {
        // find() on a value that is not an object gives end(), which would be reported as a
        // missing member; callers test IsObject first to get the fitting fault. The pointer
        // returned leads into the document and lives only as long as it does.
        auto found = object.find(name);
        if (found != object.end()) return &*found;
        Fail(Join(where, name), "is missing");
        return nullptr;
    }

    bool IsObject(const Json& json, const std::string& where) {
        return json.is_object() || Fail(where, "is not an object");
    }

    // Leaves out untouched on a fault, as Bool and Int32 do.
    bool String(const Json& object, const char* name, const std::string& where, std::string& out) {
        const Json* member = Member(object, name, where);
        if (member == nullptr) {
            return false;
        }
        if (!member->is_string()) {
            return Fail(Join(where, name), "is not a string");
        }
        // get_ref throws when the type differs, so it may only follow the is_string test.
        out = member->get_ref<const std::string&>();
        return true;
    }

    bool Bool(const Json& object, const char* name, const std::string& where, bool& out) {
        const Json* member = Member(object, name, where);
        if (member == nullptr) {
            return false;
        }
        if (!member->is_boolean()) {
            return Fail(Join(where, name), "is not a boolean");
        }
        out = member->get<bool>();
        return true;
    }

    bool Int32(const Json& object, const char* name, const std::string& where, std::int32_t& out) {
        const Json* member = Member(object, name, where);
        if (member == nullptr) {
            return false;
        }
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // The library stores parsed non-negative integers as unsigned and also counts them as
        // integers, so this case has to come first. Read as signed 64-bit, 18446744073709551615
        // would turn into -1 and pass the range test below; here it is compared unsigned and
        // refused, as is 2147483648.
        if (member->is_number_unsigned()) {
            const auto value = member->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(kMax)) {
                return Fail(Join(where, name), "is outside the 32-bit range");
            }
            out = static_cast<std::int32_t>(value);
            return true;
        }
        // What gets here is negative or no integer at all. A number with a fraction or exponent is
        // refused even if its value is whole, such as 2.0.
        if (!member->is_number_integer()) {
            return Fail(Join(where, name), "is not an integer");
        }
        const auto value = member->get<std::int64_t>();
        if (value < kMin || value > kMax) {
            return Fail(Join(where, name), "is outside the 32-bit range");
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }

    // Null clears the list to absent, while an empty array gives a list that is present with no
    // entries. The writers turn these back into the same two forms, so a load followed by a save
    // does not change them.
    bool Ids(const Json& object, const char* name, const std::string& where, IdList& out) {
        const Json* member = Member(object, name, where);
        if (member == nullptr) {
            return false;
        }
        if (member->is_null()) {
            out.reset();
            return true;
        }
        if (!member->is_array()) {
            return Fail(Join(where, name), "is not an array");
        }
        // Starts a fresh list, so ids already in out do not mix with those read.
        out.emplace();
        out->reserve(member->size());
        for (const Json& id : *member) {
            if (!id.is_string()) {
                return Fail(Join(where, name), "holds an entry that is not a string");
            }
            out->push_back(id.get_ref<const std::string&>());
        }
        return true;
    }

    // Reads one of the save's top-level arrays, hence the empty path given to Member. readOne
    // fills a single element and reports its own faults under the path it receives, such as
    // "hintDatas[3]".
    template <typename T, typename ReadOne>
    bool List(const Json& object, const char* name, std::size_t maxCount, std::vector<T>& out, ReadOne readOne) {
        const Json* member = Member(object, name, "");
        if (member == nullptr) {
            return false;
        }
        if (!member->is_array()) {
            return Fail(name, "is not an array");
        }
        // Tested before the resize below, so an oversized array is refused before any records are
        // allocated for it. The limit itself is allowed: with a maxCount of 20, 20 entries pass
        // and 21 do not.
        if (member->size() > maxCount) {
            return Fail(name, "holds " + std::to_string(member->size()) + " entries, more than the game keeps (" +
                                  std::to_string(maxCount) + ")");
        }
        // The elements are made first and then filled in place. After a fault the list holds a mix
        // of read and default records, so the caller must drop it.
        out.resize(member->size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            // readOne runs only on an entry known to be an object, which the member lookups inside
            // it rely on.
            if (!IsObject((*member)[i], where) || !readOne((*member)[i], where, out[i])) {
                return false;
            }
        }
        return true;
    }

    bool Room(const Json& object, const char* name, const std::string& where, RoomItem& out) {
        const Json* member = Member(object, name, where);
        if (member == nullptr) {
            return false;
        }
        // Extends the path by one level, so a fault inside reads like
        // "roomManagerItem.rmLastRoomItem.roomId is missing".
        const std::string at = Join(where, name);
        return IsObject(*member, at) && String(*member, "roomId", at, out.roomId) &&
               String(*member, "leftRoomId", at, out.leftRoomId) && String(*member, "backRoomId", at, out.backRoomId) &&
               String(*member, "rightRoomId", at, out.rightRoomId) &&
               Bool(*member, "subRoomFlag", at, out.subRoomFlag) && String(*member, "roomNameJP", at, out.roomNameJP) &&
               String(*member, "roomNameEN", at, out.roomNameEN);
    }

    // Checks only presence and type; whether keyCount makes sense and keyId is unique is judged by
    // Inventory once the whole list is there.
    bool KeyItemFrom(const Json& json, const std::string& at, KeyItem& out) {
        return String(json, "keyId", at, out.keyId) && String(json, "keyIconFileName", at, out.keyIconFileName) &&
               String(json, "keyNameJP", at, out.keyNameJP) && String(json, "keyNameEN", at, out.keyNameEN) &&
               String(json, "keyDescriptionJP", at, out.keyDescriptionJP) &&
               String(json, "keyDescriptionEN", at, out.keyDescriptionEN) && Int32(json, "keyCount", at, out.keyCount) &&
               Ids(json, "keySynthesisItemIdList", at, out.keySynthesisItemIdList) &&
               Ids(json, "keyMaterialItemIdList", at, out.keyMaterialItemIdList);
    }

    // The inventory's own rules: each kind once, each count a number of pieces the player can hold.
    bool Inventory(const std::vector<KeyItem>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = "itemDatas[" + std::to_string(i) + "]";
            const std::int32_t count = items[i].keyCount;
            // The bounds are inclusive: 1 and 99 pass, 0 and 100 are refused. An item the player
            // has none of must be absent from the list, not stored with a count of zero.
            if (count < 1 || count > kMaxHeldPieces) {
                return Fail(at + ".keyCount", "is " + std::to_string(count) + ", outside the 1 to " +
                                                  std::to_string(kMaxHeldPieces) + " pieces of one kind a player holds");
            }
            // Compares each item with the earlier ones only, so a pair is tested once and the
            // later of the two is named: ids a, b, a give a fault at itemDatas[2] that points back
            // to itemDatas[0]. With the list capped at 20 items this is at most 190 comparisons.
            for (std::size_t j = 0; j < i; ++j) {
                if (items[j].keyId == items[i].keyId) {
                    return Fail(at + ".keyId", "\"" + items[i].keyId + "\" is held twice (also itemDatas[" + std::to_string(j) +
                                                   "]); each kind is held once");
                }
            }
        }
        return true;
    }

    // The && chain fixes the order of the checks, so of several faults in one hint the one in the
    // earliest listed member is reported.
    bool HintItemFrom(const Json& json, const std::string& at, HintItem& out) {
        return String(json, "hintId", at, out.hintId) && String(json, "hintTitleJP", at, out.hintTitleJP) &&
               String(json, "hintTitleEN", at, out.hintTitleEN) &&
               String(json, "hintDescriptionJP", at, out.hintDescriptionJP) &&
               String(json, "hintDescriptionEN", at, out.hintDescriptionEN) &&
               String(json, "hintAnswerDescriptionJP", at, out.hintAnswerDescriptionJP) &&
               String(json, "hintAnswerDescriptionEN", at, out.hintAnswerDescriptionEN) &&
               Bool(json, "unlockHint", at, out.unlockHint) && Bool(json, "unlockAnswer", at, out.unlockAnswer);
    }

    bool LogItemFrom(const Json& json, const std::string& at, LogItem& out) {
        return Int32(json, "logType", at, out.logType) && String(json, "logText", at, out.logText);
    }

    // Its two rooms are nested objects, each read by Room with this path in front; all four
    // members are required.
    bool RoomManager(const Json& object, RoomManagerItem& out) {
        const Json* member = Member(object, "roomManagerItem", "");
        if (member == nullptr) {
            return false;
        }
        const std::string at = "roomManagerItem";
        return IsObject(*member, at) && String(*member, "rmCurrentParentRoomName", at, out.rmCurrentParentRoomName) &&
               String(*member, "rmCurrentSubRoomRectName", at, out.rmCurrentSubRoomRectName) &&
               Room(*member, "rmLastRoomItem", at, out.rmLastRoomItem) &&
               Room(*member, "rmCurrentRoomItem", at, out.rmCurrentRoomItem);
    }

    // A dictionary string must decode, so that a damaged one is caught while the file can
    // still be set aside whole, not later when the game rebuilds its flags.
    template <typename V>
    bool DictionaryText(const Json& object, const char* name, std::string& out) {
        if (!String(object, name, "", out)) {
            return false;
        }
        // An empty string is valid and skips decoding: a record with empty dictionaries and no
        // stored text, such as a new game, writes exactly this.
        if (out.empty()) {
            return true;
        }
        // The length is limited before decoding, so the work and memory spent on decoding stay
        // bounded; 512 * 1024 is 524288 bytes, and exactly that many still pass.
        if (out.size() > kMaxSavedDictionaryTextBytes) {
            return Fail(name, "is longer than a saved dictionary can be");
        }
        // The decoded dictionary is used for its verdict and its size, then dropped. What the
        // record keeps is the text in out.
        auto decoded = DictionaryExtensions::Deserialize<FlagDictionary<V>>(out);
        if (!decoded.Ok()) return Fail(name, "is not a saved dictionary: " + decoded.ErrorText());
        return (*decoded)->size() <= kMaxSavedFlags ||
               Fail(name, "holds " + std::to_string((*decoded)->size()) + " flags, more than the game sets (" +
                              std::to_string(kMaxSavedFlags) + ")");
    }

private:
    // Empty means no fault so far. Nothing clears it, so each read needs a Reader of its own.
    std::string m_error;
};

// The dictionary texts a save writes. A record whose dictionaries hold entries writes them as they
// stand now, whatever its stored strings say: after a load the strings are emptied, and a save
// made before the next SaveProcess (a hint unlock saves the record directly) must not write the
// player's flags away. A record with empty dictionaries (one read from a file, or start over)
// writes its strings unchanged.
std::string BoolDictionaryText(const SaveData& data) {
    return data.gameBoolDatas.size() > 0 ? DictionaryExtensions::SaveDict(data.gameBoolDatas)
                                          : data.serizlizedGameBoolDatas;
}

// Decided apart from the boolean dictionary: one of the two may be encoded afresh while the
// other's stored string is passed on.
std::string IntDictionaryText(const SaveData& data) {
    return data.gameIntDatas.size() > 0 ? DictionaryExtensions::SaveDict(data.gameIntDatas) : data.serizlizedGameIntDatas;
}

}  // namespace

// The order of the assignments is the order of the save's members and must stay in step with
// SaveJson::Write.
nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
    Json json = Json::object();
    // The ordered object keeps its members in a vector, so adding a key to json can move those
    // already there and leave this reference dangling. Each of items, room, hints and logs must
    // therefore be completely filled before the next key is added to json.
    Json& items = json["itemDatas"] = Json::array();
    for (const KeyItem& item : data.itemDatas) {
        items.push_back(KeyItemToJson(item));
    }
    Json& room = json["roomManagerItem"] = Json::object();
    room["rmCurrentParentRoomName"] = data.roomManagerItem.rmCurrentParentRoomName;
    room["rmCurrentSubRoomRectName"] = data.roomManagerItem.rmCurrentSubRoomRectName;
    room["rmLastRoomItem"] = RoomItemToJson(data.roomManagerItem.rmLastRoomItem);
    room["rmCurrentRoomItem"] = RoomItemToJson(data.roomManagerItem.rmCurrentRoomItem);
    json["serizlizedGameBoolDatas"] = BoolDictionaryText(data);
    json["serizlizedGameIntDatas"] = IntDictionaryText(data);
    Json& hints = json["hintDatas"] = Json::array();
    for (const HintItem& hint : data.hintDatas) {
        hints.push_back(HintItemToJson(hint));
    }
    Json& logs = json["logDatas"] = Json::array();
    for (const LogItem& log : data.logDatas) {
        // A brace list of pairs that each start with a string becomes an object, here with logType
        // before logText.
        logs.push_back(Json{{"logType", log.logType}, {"logText", log.logText}});
    }
    json["saved"] = data.saved;
    return json;
}

// Members are looked up by name, so their order in the document does not matter. The dictionaries
// of the returned record stay empty; written out again in that state, it passes its strings on
// unchanged.
engine::Result<SaveData> SaveDataFromJson(const nlohmann::ordered_json& json) {
    Reader reader;
    SaveData data;
    // One && chain, so nothing is read after the first fault. Inventory has to follow the
    // itemDatas list because it judges the records that step filled in, and IsObject has to come
    // first because the lookups after it expect an object.
    const bool ok =
        reader.IsObject(json, "the save") &&
        reader.List(json, "itemDatas", kMaxSavedItemRecords, data.itemDatas,
                    [&](const Json& j, const std::string& at, KeyItem& out) { return reader.KeyItemFrom(j, at, out); }) &&
        reader.Inventory(data.itemDatas) && reader.RoomManager(json, data.roomManagerItem) &&
        reader.DictionaryText<bool>(json, "serizlizedGameBoolDatas", data.serizlizedGameBoolDatas) &&
        reader.DictionaryText<std::int32_t>(json, "serizlizedGameIntDatas", data.serizlizedGameIntDatas) &&
        reader.List(json, "hintDatas", kMaxSavedHintRows, data.hintDatas,
                    [&](const Json& j, const std::string& at, HintItem& out) { return reader.HintItemFrom(j, at, out); }) &&
        reader.List(json, "logDatas", kMaxSavedLogEntries, data.logDatas,
                    [&](const Json& j, const std::string& at, LogItem& out) { return reader.LogItemFrom(j, at, out); }) &&
        reader.Bool(json, "saved", "", data.saved);
    // The partly filled data is dropped here; only the fault's text leaves the function.
    if (!ok) {
        return engine::Error{reader.Error()};
    }
    return data;
}

std::string SaveJson<SaveData>::Write(const SaveData& data) {
    // Both texts are made before anything is written, since their sizes decide how much room to
    // reserve, and each dictionary is encoded only once.
    const std::string boolText = BoolDictionaryText(data);
    const std::string intText = IntDictionaryText(data);
    std::string out;
    // The two dictionary strings are most of the text.
    out.reserve(boolText.size() + intText.size() + 4096);
    // All the writers append to the one string out, so they must nest strictly: an inner writer is
    // opened after its parent's Key() or Next() and ended before the parent writes again.
    JsonObjectWriter save(out);
    save.Key("itemDatas");
    JsonArrayWriter items(out);
    for (const KeyItem& item : data.itemDatas) {
        items.Next();
        WriteKeyItem(out, item);
    }
    items.End();
    save.Key("roomManagerItem");
    JsonObjectWriter room(out);
    room.String("rmCurrentParentRoomName", data.roomManagerItem.rmCurrentParentRoomName);
    room.String("rmCurrentSubRoomRectName", data.roomManagerItem.rmCurrentSubRoomRectName);
    room.Key("rmLastRoomItem");
    WriteRoomItem(out, data.roomManagerItem.rmLastRoomItem);
    room.Key("rmCurrentRoomItem");
    WriteRoomItem(out, data.roomManagerItem.rmCurrentRoomItem);
    room.End();
    // Takes the texts computed above, not the strings stored in data, which may be empty or older
    // than the dictionaries.
    save.String("serizlizedGameBoolDatas", boolText);
    save.String("serizlizedGameIntDatas", intText);
    save.Key("hintDatas");
    JsonArrayWriter hints(out);
    for (const HintItem& hint : data.hintDatas) {
        hints.Next();
        WriteHintItem(out, hint);
    }
    hints.End();
    save.Key("logDatas");
    JsonArrayWriter logs(out);
    for (const LogItem& log : data.logDatas) {
        logs.Next();
        // Each entry has its own object writer, ended before the next logs.Next().
        JsonObjectWriter entry(out);
        entry.Int("logType", log.logType);
        entry.String("logText", log.logText);
        entry.End();
    }
    logs.End();
    save.Bool("saved", data.saved);
    // Closes the outermost object; out is not complete JSON until this has run.
    save.End();
    return out;
}

engine::Result<SaveData> SaveJson<SaveData>::Read(std::string_view jsonText) {
    // Looks at the raw text before the parser builds a document from it. The deepest part of a
    // real save is an item's id list: save, itemDatas, item, list make four levels, well within
    // the 16 allowed.
    if (!engine::JsonNestingAtMost(jsonText, kMaxSaveJsonNesting)) {
        return engine::Error{"nested deeper than a save can be"};
    }
    Json json;
    // Only the parse needs a guard here: malformed text makes the library throw, and the catch
    // turns that into an Error like any other refusal. The Reader tests types before it takes
    // values out.
    try {
        json = Json::parse(jsonText);
    } catch (const Json::exception& error) {
        return engine::Error{std::string("not valid JSON: ") + error.what()};
    }
    return SaveDataFromJson(json);
}

}  // namespace kuroha
