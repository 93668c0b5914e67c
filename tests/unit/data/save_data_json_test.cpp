/*
 * Checks how a save record is written as JSON text and read back, and which texts are refused. A
 * filled record goes through SaveJson's Write and Read; for the refusals its document form is
 * changed at one place, dumped to text and read again. A failed read gives an error that starts
 * with the path of the member at fault, or says that the text as a whole is no save. The flag
 * dictionaries travel only as strings, so these must be made from the dictionaries before writing,
 * and the dictionaries are emptied before a record is compared with one read back.
 */
#include "data/save_data_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <string>

#include "data/dictionary_extensions.h"

namespace kuroha {
namespace {

// A default room as text. It is compared byte for byte as part of the new game, so member order
// and the lack of spaces count.
constexpr const char* kEmptyRoom =
    R"({"roomId":"","leftRoomId":"","backRoomId":"","rightRoomId":"","subRoomFlag":false,"roomNameJP":"","roomNameEN":""})";

std::string NewGameJson() {
    // Spelled out by hand instead of being made by the writer, so a renamed, moved or dropped
    // member fails the test. The keys are part of the save format exactly as spelled here.
    return std::string(R"({"itemDatas":[],"roomManagerItem":{"rmCurrentParentRoomName":"","rmCurrentSubRoomRectName":"",)") +
           R"("rmLastRoomItem":)" + kEmptyRoom + R"(,"rmCurrentRoomItem":)" + kEmptyRoom +
           R"(},"serizlizedGameBoolDatas":"","serizlizedGameIntDatas":"","hintDatas":[],"logDatas":[],"saved":false})";
}

// Every list gets at least one entry and the inventory two, because the tests below point at
// places such as /itemDatas/1/keyId and /logDatas/0/logType. Removing an entry would break those
// paths.
SaveData FullRecord() {
    SaveData data;
    KeyItem key;
    key.keyId = "item003";
    key.keyIconFileName = "item003";
    key.keyNameJP = "鍵";
    key.keyNameEN = "Key";
    // The line break and the quotes must be escaped in the JSON, so the round trip covers them.
    key.keyDescriptionJP = "古い鍵。\n\"引用\"";
    key.keyDescriptionEN = "An old key.";
    key.keyCount = kMaxHeldPieces;  // the most of one kind a save may hold
    // An empty string within a list is kept as an entry, and a list that is null differs from one
    // that is empty. The two items cover all three forms.
    key.keySynthesisItemIdList = std::vector<std::string>{"item004", ""};
    key.keyMaterialItemIdList = std::nullopt;
    data.itemDatas.push_back(key);
    // The second item reuses the first one's fields. Its id has to change, since a save that holds
    // the same kind twice is refused.
    key.keyId = "item004";
    key.keyCount = 1;
    key.keySynthesisItemIdList = std::vector<std::string>{};  // empty, not null
    data.itemDatas.push_back(key);
    data.roomManagerItem.rmCurrentParentRoomName = "bg_game01_01";
    data.roomManagerItem.rmCurrentSubRoomRectName = "SubRoom3";
    data.roomManagerItem.rmCurrentRoomItem = RoomItem{"bg_game01_02", "bg_game01_01", "", "bg_game01_03", true, "廊下", "Hall"};
    data.gameBoolDatas.Set("keop1", true);
    // The string is made from the dictionary as it is at this moment, so a flag set after this
    // line would be absent from the save.
    data.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(data.gameBoolDatas);
    data.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(data.gameIntDatas);
    data.hintDatas.push_back(HintItem{"hint001", "t", "T", "d", "D", "a", "A", true, false});
    // The lowest 32-bit value must still be read; one less is refused in the test of wrong kinds.
    data.logDatas.push_back(LogItem{std::numeric_limits<std::int32_t>::min(), "ログ"});
    data.saved = true;
    return data;
}

using Json = nlohmann::ordered_json;

// The full record's text with the member at pointer ("/itemDatas/0/keyCount") set to value, or
// removed when value is nothing.
std::string Changed(const char* pointer, std::optional<Json> value) {
    Json json = SaveDataToJson(FullRecord());
    const Json::json_pointer at(pointer);
    if (value) {
        // Assigning through a pointer creates a member that isn't there, which is how the unknown
        // "/comment" gets in.
        json[at] = *value;
    } else {
        // Erases by key from the parent, so a pointer given for removal must end in a member's
        // name, not in a list index.
        json[at.parent_pointer()].erase(at.back());
    }
    return json.dump();
}

// The record as it reads back: the dictionaries travel only as their strings.
SaveData WithoutDictionaries(SaveData data) {
    // Read fills the strings but not the dictionaries, so an expected record must have them empty
    // to compare equal.
    data.gameBoolDatas = {};
    data.gameIntDatas = {};
    return data;
}

TEST(SaveDataJson, ANewGameIsCompactJsonWithEveryMemberInDeclarationOrder) {
    EXPECT_EQ(SaveJson<SaveData>::Write(SaveData{}), NewGameJson());
}

TEST(SaveDataJson, RecordsNestInTheirFieldOrder) {
    SaveData data;
    data.itemDatas.push_back(KeyItem{"item001", "icon", "名", "Name", "説明", "Text", 2, std::nullopt,
                                     std::vector<std::string>{"item002"}});
    data.logDatas.push_back(LogItem{4, "hello"});
    const std::string text = SaveJson<SaveData>::Write(data);
    // Compares the text up to the room part, which fixes the member order of an item and shows a
    // missing list written as null, not left out.
    EXPECT_EQ(text.substr(0, text.find("\"roomManagerItem\"")),
              R"({"itemDatas":[{"keyId":"item001","keyIconFileName":"icon","keyNameJP":"名","keyNameEN":"Name",)"
              R"("keyDescriptionJP":"説明","keyDescriptionEN":"Text","keyCount":2,"keySynthesisItemIdList":null,)"
              R"("keyMaterialItemIdList":["item002"]}],)");
    EXPECT_NE(text.find(R"("logDatas":[{"logType":4,"logText":"hello"}],"saved":false})"), std::string::npos);
}

TEST(SaveDataJson, TheDirectWriterGivesTheSameTextAsTheDocumentForm) {
    SaveData data = FullRecord();
    // Every escape, control characters, and UTF-8 of two, three and four bytes.
    data.logDatas.push_back(LogItem{1, "\"\\\b\f\n\r\t\x01\x1f\x7f /é鍵\xF0\x9F\x94\x91"});
    // The length is needed: without it the string would end at the zero byte and hold only "nul".
    // The 10 counts three letters, the zero and six letters.
    data.itemDatas[0].keyIconFileName = std::string("nul\0inside", 10);
    // Both forms must agree byte for byte. The refusal tests get their texts from the document
    // form, so this also ties those texts to what Write really produces.
    EXPECT_EQ(SaveJson<SaveData>::Write(data), SaveDataToJson(data).dump());
}

TEST(SaveDataJson, AFullRecordReadsBackEqual) {
    const SaveData data = FullRecord();
    auto read = SaveJson<SaveData>::Read(SaveJson<SaveData>::Write(data));
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ(*read, WithoutDictionaries(data));
    // Equality covers these already; spelled out, they show that null comes back as no list and an
    // empty list as a list.
    EXPECT_FALSE(read->itemDatas[0].keyMaterialItemIdList.has_value());
    EXPECT_TRUE(read->itemDatas[1].keySynthesisItemIdList.has_value());
}

// A record that lacks a member the game writes was not written by the game: defaults in its place
// would play on from a state no play reaches (an empty room, no inventory), so it is refused by name.
TEST(SaveDataJson, EveryMemberTheGameWritesMustBeThere) {
    // Items 0 and 1 are both used, so the index in the error must come from the entry at fault and
    // can't be a fixed 0.
    const char* const kMembers[] = {
        "/itemDatas", "/roomManagerItem", "/serizlizedGameBoolDatas", "/serizlizedGameIntDatas", "/hintDatas",
        "/logDatas", "/saved", "/itemDatas/1/keyId", "/itemDatas/1/keyIconFileName", "/itemDatas/0/keyNameJP",
        "/itemDatas/0/keyNameEN", "/itemDatas/0/keyDescriptionJP", "/itemDatas/0/keyDescriptionEN",
        "/itemDatas/0/keyCount", "/itemDatas/0/keySynthesisItemIdList", "/itemDatas/0/keyMaterialItemIdList",
        "/roomManagerItem/rmCurrentParentRoomName", "/roomManagerItem/rmCurrentSubRoomRectName",
        "/roomManagerItem/rmLastRoomItem", "/roomManagerItem/rmCurrentRoomItem/roomId",
        "/roomManagerItem/rmCurrentRoomItem/leftRoomId", "/roomManagerItem/rmCurrentRoomItem/backRoomId",
        "/roomManagerItem/rmCurrentRoomItem/rightRoomId", "/roomManagerItem/rmCurrentRoomItem/subRoomFlag",
        "/roomManagerItem/rmCurrentRoomItem/roomNameJP", "/roomManagerItem/rmCurrentRoomItem/roomNameEN",
        "/hintDatas/0/hintId", "/hintDatas/0/hintTitleJP", "/hintDatas/0/hintTitleEN", "/hintDatas/0/hintDescriptionJP",
        "/hintDatas/0/hintDescriptionEN", "/hintDatas/0/hintAnswerDescriptionJP", "/hintDatas/0/hintAnswerDescriptionEN",
        "/hintDatas/0/unlockHint", "/hintDatas/0/unlockAnswer", "/logDatas/0/logType", "/logDatas/0/logText",
    };
    for (const char* pointer : kMembers) {
        SCOPED_TRACE(pointer);
        auto read = SaveJson<SaveData>::Read(Changed(pointer, std::nullopt));
        ASSERT_FALSE(read.Ok());
        // "/itemDatas/1/keyId" is named "itemDatas[1].keyId".
        std::string name;
        // Builds the name the error should use: a part that starts with a digit becomes an index
        // in brackets, any other is joined with a dot, except the first. The substring drops the
        // leading slash, which would otherwise give an empty first part. The view takes over the
        // temporary string, so it lasts through the loop.
        for (const std::string& part : Json::json_pointer(pointer).to_string().substr(1) | std::views::split('/') |
                                           std::views::transform([](auto r) { return std::string(r.begin(), r.end()); })) {
            if (!part.empty() && part[0] >= '0' && part[0] <= '9') {
                name += "[" + part + "]";
            } else {
                name += (name.empty() ? "" : ".") + part;
            }
        }
        EXPECT_EQ(read.ErrorText(), name + " is missing");
    }
    // With everything missing, the first member in the written order is the one named.
    EXPECT_EQ(SaveJson<SaveData>::Read("{}").ErrorText(), "itemDatas is missing");
    // Members the game does not write are no harm.
    auto read = SaveJson<SaveData>::Read(Changed("/comment", Json("added by hand")));
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ(*read, WithoutDictionaries(FullRecord()));
}

// The inventory's rules hold in a save: every count a number of pieces a player can hold, each
// kind once. A save that breaks one would show a second candle or a count of nothing in the list.
TEST(SaveDataJson, AnInventoryAgainstTheGamesRulesIsRefusedNamingTheRule) {
    struct Case {
        const char* name;
        std::string json;
        const char* error;
    };
    // The unchanged record holds counts of 99 and 1, both accepted, so 100 and 0 are the first
    // values outside on either side. For a kind held twice the later entry is named as the fault
    // and the earlier one as the other holder.
    const Case cases[] = {
        {"a count of 0", Changed("/itemDatas/1/keyCount", Json(0)),
         "itemDatas[1].keyCount is 0, outside the 1 to 99 pieces of one kind a player holds"},
        {"a count below 0", Changed("/itemDatas/0/keyCount", Json(-5)),
         "itemDatas[0].keyCount is -5, outside the 1 to 99 pieces of one kind a player holds"},
        {"a count above the most", Changed("/itemDatas/0/keyCount", Json(kMaxHeldPieces + 1)),
         "itemDatas[0].keyCount is 100, outside the 1 to 99 pieces of one kind a player holds"},
        {"the same kind twice", Changed("/itemDatas/1/keyId", Json("item003")),
         "itemDatas[1].keyId \"item003\" is held twice (also itemDatas[0]); each kind is held once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = SaveJson<SaveData>::Read(c.json);
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.ErrorText(), c.error);
    }
}

TEST(SaveDataJson, MembersOfTheWrongKindAreRefusedByName) {
    struct Case {
        const char* name;
        std::string json;
        const char* error;
    };
    // A valid saved dictionary of the wrong value type. Even an empty one carries its type, so it
    // is refused for that and not as damaged.
    const std::string intDictionary = DictionaryExtensions::SaveDict(FlagDictionary<std::int32_t>{});
    // The two range cases lie one step outside 32 bits: 2147483648 is one above the highest value
    // and -2147483649 one below the lowest. A count that large is refused for its range before the
    // limit on held pieces comes into it.
    const Case cases[] = {
        {"not JSON", "{\"saved\":", "not valid JSON: "},
        {"not an object", "[]", "the save is not an object"},
        {"count as text", Changed("/itemDatas/0/keyCount", Json("3")), "itemDatas[0].keyCount is not an integer"},
        {"count as fraction", Changed("/itemDatas/0/keyCount", Json(1.5)), "itemDatas[0].keyCount is not an integer"},
        {"count past 32 bits", Changed("/itemDatas/1/keyCount", Json(2147483648u)),
         "itemDatas[1].keyCount is outside the 32-bit range"},
        {"log kind below 32 bits", Changed("/logDatas/0/logType", Json(-2147483649LL)),
         "logDatas[0].logType is outside the 32-bit range"},
        {"saved as text", Changed("/saved", Json("yes")), "saved is not a boolean"},
        {"a name that is null", Changed("/itemDatas/0/keyNameEN", Json(nullptr)), "itemDatas[0].keyNameEN is not a string"},
        {"list as object", Changed("/hintDatas", Json::object()), "hintDatas is not an array"},
        {"entry not an object", Changed("/itemDatas/0", Json(1)), "itemDatas[0] is not an object"},
        {"id list entry", Changed("/itemDatas/0/keyMaterialItemIdList", Json::array({"a", 2})),
         "itemDatas[0].keyMaterialItemIdList holds an entry that is not a string"},
        {"room flag", Changed("/roomManagerItem/rmLastRoomItem/subRoomFlag", Json(1)),
         "roomManagerItem.rmLastRoomItem.subRoomFlag is not a boolean"},
        {"damaged flag string", Changed("/serizlizedGameBoolDatas", Json("AAAA")),
         "serizlizedGameBoolDatas is not a saved dictionary: the stream ends early at byte 1"},
        {"integers in the flag string", Changed("/serizlizedGameBoolDatas", Json(intDictionary)),
         "serizlizedGameBoolDatas is not a saved dictionary: the dictionary holds System.Int32 values, not "
         "System.Boolean"},
        {"text that is not UTF-8", "{\"logDatas\":[{\"logText\":\"\xFF\"}]}", "not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = SaveJson<SaveData>::Read(c.json);
        ASSERT_FALSE(read.Ok());
        // Only the start of the message is compared, because what follows "not valid JSON: " is
        // detail that a case leaves open.
        EXPECT_EQ(read.ErrorText().rfind(c.error, 0), 0u) << read.ErrorText();
    }
}

TEST(SaveDataJson, TextThatIsNotUtf8IsSavedWithReplacementCharactersNotLost) {
    // A save must never fail on one bad byte, or every later save would fail with it.
    SaveData data;
    // The byte FF can't occur in UTF-8. Read refuses a text that holds it, as the last case above
    // shows, so it has to be replaced on writing for the save to load again.
    data.logDatas.push_back(LogItem{0, "ok\xFFok"});
    const std::string text = SaveJson<SaveData>::Write(data);
    auto read = SaveJson<SaveData>::Read(text);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    // One bad byte becomes one replacement character, U+FFFD, whose UTF-8 form is EF BF BD. The
    // letters on both sides are kept.
    EXPECT_EQ(read->logDatas[0].logText, "ok\xEF\xBF\xBDok");
}

}  // namespace
}  // namespace kuroha
