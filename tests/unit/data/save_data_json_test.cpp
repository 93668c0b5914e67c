/*
 * Checks the JSON form of SaveData: the exact text that SaveJson writes, what it reads back, and
 * the error for input it refuses. The tests share two records, an untouched new game with its text
 * spelled out and a full record with edge values. Flag dictionaries are not JSON members
 * themselves; they travel as serialized strings, so comparisons after a round trip first clear
 * them with WithoutDictionaries.
 */
#include "data/save_data_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "data/dictionary_extensions.h"

namespace kuroha {
namespace {

constexpr const char* kEmptyRoom =
    R"({"roomId":"","leftRoomId":"","backRoomId":"","rightRoomId":"","subRoomFlag":false,"roomNameJP":"","roomNameEN":""})";

// The text is spelled out by hand and not produced by a JSON library, so that a change in member
// order, spacing or spelling fails the test that compares with it.
std::string NewGameJson() {
    return std::string(R"({"itemDatas":[],"roomManagerItem":{"rmCurrentParentRoomName":"","rmCurrentSubRoomRectName":"",)") +
           R"("rmLastRoomItem":)" + kEmptyRoom + R"(,"rmCurrentRoomItem":)" + kEmptyRoom +
           R"(},"serizlizedGameBoolDatas":"","serizlizedGameIntDatas":"","hintDatas":[],"logDatas":[],"saved":false})";
}

SaveData FullRecord() {
    SaveData data;
    KeyItem key;
    key.keyId = "item003";
    key.keyIconFileName = "item003";
    key.keyNameJP = "鍵";
    key.keyNameEN = "Key";
    key.keyDescriptionJP = "古い鍵。\n\"引用\"";
    key.keyDescriptionEN = "An old key.";
    // The largest 32-bit count here and the smallest log type further down sit on the edges of the
    // range that the reader accepts.
    key.keyCount = std::numeric_limits<std::int32_t>::max();
    key.keySynthesisItemIdList = std::vector<std::string>{"item004", ""};
    key.keyMaterialItemIdList = std::nullopt;
    data.itemDatas.push_back(key);
    // push_back copied the first item, so the same object can be changed and added again; fields
    // not assigned here repeat those of item003. Between them the two items cover a list with
    // entries, an empty list and a null list.
    key.keyId = "item004";
    key.keyCount = 1;
    key.keySynthesisItemIdList = std::vector<std::string>{};  // empty, not null
    data.itemDatas.push_back(key);
    data.roomManagerItem.rmCurrentParentRoomName = "bg_game01_01";
    data.roomManagerItem.rmCurrentSubRoomRectName = "SubRoom3";
    data.roomManagerItem.rmCurrentRoomItem = RoomItem{"bg_game01_02", "bg_game01_01", "", "bg_game01_03", true, "廊下", "Hall"};
    data.gameBoolDatas.Set("keop1", true);
    data.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(data.gameBoolDatas);
    data.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(data.gameIntDatas);
    data.hintDatas.push_back(HintItem{"hint001", "t", "T", "d", "D", "a", "A", true, false});
    data.logDatas.push_back(LogItem{std::numeric_limits<std::int32_t>::min(), "ログ"});
    data.saved = true;
    return data;
}

// The record as it reads back: the dictionaries travel only as their strings.
SaveData WithoutDictionaries(SaveData data) {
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
    // The compared piece runs up to the next member's name, so it includes the comma after the
    // array. The second check pins the end of the text, where the log list is followed by saved
    // and the closing brace.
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
    // The explicit length of 10 is needed because the constructor from a plain literal would stop
    // at the zero byte and keep just "nul".
    data.itemDatas[0].keyIconFileName = std::string("nul\0inside", 10);
    EXPECT_EQ(SaveJson<SaveData>::Write(data), SaveDataToJson(data).dump());
}

TEST(SaveDataJson, AFullRecordReadsBackEqual) {
    const SaveData data = FullRecord();
    auto read = SaveJson<SaveData>::Read(SaveJson<SaveData>::Write(data));
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ(*read, WithoutDictionaries(data));
    // Null and empty lists must stay distinct after the round trip: the first item's list is
    // absent, the second's is present without entries.
    EXPECT_FALSE(read->itemDatas[0].keyMaterialItemIdList.has_value());
    EXPECT_TRUE(read->itemDatas[1].keySynthesisItemIdList.has_value());
}

TEST(SaveDataJson, MissingAndNullMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto read = SaveJson<SaveData>::Read(
        R"({"saved":true,"comment":"added by hand","logDatas":[{"logText":null}],"itemDatas":null,)"
        R"("roomManagerItem":{"rmCurrentRoomItem":{"roomId":"bg_game01_01"}}})");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    // The expected record starts from the defaults and gets just the values given in the text. A
    // log entry whose sole member is null still counts as an entry, so one default LogItem is
    // added.
    SaveData expected;
    expected.saved = true;
    expected.logDatas.push_back(LogItem{});
    expected.roomManagerItem.rmCurrentRoomItem.roomId = "bg_game01_01";
    EXPECT_EQ(*read, expected);
}

TEST(SaveDataJson, MembersOfTheWrongKindAreRefusedByName) {
    struct Case {
        const char* name;
        std::string json;
        const char* error;
    };
    const std::string intDictionary = DictionaryExtensions::SaveDict(FlagDictionary<std::int32_t>{});
    // Errors give the full path of the member, with the array index where there is one. The two
    // range cases lie one step outside: 2147483648 is one above the largest 32-bit value and
    // -2147483649 one below the smallest. "AAAA" decodes to three zero bytes, so the stream reader
    // gets past its type byte and runs out in the first integer, at byte 1.
    const Case cases[] = {
        {"not JSON", "{\"saved\":", "not valid JSON: "},
        {"not an object", "[]", "the save is not an object"},
        {"count as text", R"({"itemDatas":[{"keyCount":"3"}]})", "itemDatas[0].keyCount is not an integer"},
        {"count as fraction", R"({"itemDatas":[{"keyCount":1.5}]})", "itemDatas[0].keyCount is not an integer"},
        {"count past 32 bits", R"({"itemDatas":[{},{"keyCount":2147483648}]})",
         "itemDatas[1].keyCount is outside the 32-bit range"},
        {"log kind below 32 bits", R"({"logDatas":[{"logType":-2147483649}]})",
         "logDatas[0].logType is outside the 32-bit range"},
        {"saved as text", R"({"saved":"yes"})", "saved is not a boolean"},
        {"list as object", R"({"hintDatas":{}})", "hintDatas is not an array"},
        {"entry not an object", R"({"itemDatas":[1]})", "itemDatas[0] is not an object"},
        {"id list entry", R"({"itemDatas":[{"keyMaterialItemIdList":["a",2]}]})",
         "itemDatas[0].keyMaterialItemIdList holds an entry that is not a string"},
        {"room flag", R"({"roomManagerItem":{"rmLastRoomItem":{"subRoomFlag":1}}})",
         "roomManagerItem.rmLastRoomItem.subRoomFlag is not a boolean"},
        {"damaged flag string", R"({"serizlizedGameBoolDatas":"AAAA"})",
         "serizlizedGameBoolDatas is not a saved dictionary: the stream ends early at byte 1"},
        {"integers in the flag string", R"({"serizlizedGameBoolDatas":")" + intDictionary + "\"}",
         "serizlizedGameBoolDatas is not a saved dictionary: the dictionary holds System.Int32 values, not "
         "System.Boolean"},
        {"text that is not UTF-8", "{\"logDatas\":[{\"logText\":\"\xFF\"}]}", "not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = SaveJson<SaveData>::Read(c.json);
        ASSERT_FALSE(read.Ok());
        // A prefix match, since for text that is not JSON the expected string stops where the
        // parser's own message begins.
        EXPECT_EQ(read.ErrorText().rfind(c.error, 0), 0u) << read.ErrorText();
    }
}

TEST(SaveDataJson, TextThatIsNotUtf8IsSavedWithReplacementCharactersNotLost) {
    // A save must never fail on one bad byte, or every later save would fail with it.
    SaveData data;
    data.logDatas.push_back(LogItem{0, "ok\xFFok"});
    const std::string text = SaveJson<SaveData>::Write(data);
    auto read = SaveJson<SaveData>::Read(text);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    // The byte FF comes back as U+FFFD, three bytes in UTF-8. The replacement has to happen when
    // writing, because the reader refuses text that is not UTF-8, as the table above shows.
    EXPECT_EQ(read->logDatas[0].logText, "ok\xEF\xBF\xBDok");
}

}  // namespace
}  // namespace kuroha
