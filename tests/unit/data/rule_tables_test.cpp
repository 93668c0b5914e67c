// The rule tables read by the data layer: the keyevents rows (every word of a cell and every
// step), the roomrules conditions (the condition language) and the touchrules rows (which rule
// an event meets), and how a bad row is refused: one log line naming the table and the row, the
// other rows kept.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/key_event_table.h"
#include "data/room_rule_table.h"
#include "data/table_reader.h"
#include "data/touch_rule_table.h"
#include "platform/log.h"
#include "unit/shipped_tables.h"

namespace kuroha {
namespace {

// A keyevents row with the given cells replaced (column numbers from 0).
std::string KeyEventRow(std::vector<std::pair<std::size_t, std::string>> cells) {
    // Every cell starts empty. The id and the refusal word get defaults, so KeyEventRow({}) is a
    // row the loader accepts and can stand as the good neighbour of a bad one. The width comes
    // from the table's own constant, not from a number kept here.
    std::vector<std::string> row(key_events::kKeyEventColumns);
    row[0] = "ke001";
    row[13] = "silent";
    // Cells are applied in order after the defaults, so a later entry for the same column wins.
    // The malformed-row test needs this when it appends its own id. There is no bounds check: a
    // column must be below kKeyEventColumns.
    for (auto& [column, text] : cells) row[column] = text;
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
    return line + "\n";
}

// Loads one row with its cells filled and finds it again by id. The lists are written with and
// without a space after the comma, so the test also holds the reader to trimming the parts.
TEST(KeyEventTable, EveryCellOfARowIsReadAsWritten) {
    KeyEventRows::Load(KeyEventRow({{1, "item011"}, {2, "withGroup"}, {3, "object016"}, {4, "first"},
                                    {5, "ke005, gimmick001"}, {6, "se_screw"}, {7, "外した"}, {8, "Removed."},
                                    {9, "spare006,!ke005S"}, {10, "ke012A,ke012B"}, {11, "ke012"},
                                    {12, "hideObject, 1.3s sound se_dooropen, 0.5s closeDoor spare006"},
                                    {13, "itemTextElseText"}, {14, "花立て"}, {15, "A vase."}, {16, "item029"},
                                    {17, "違う"}, {18, "Wrong."}, {19, "se_doorlocked"}}));
    const key_events::KeyEventRow* row = key_events::FindRow("ke001");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->item, "item011");
    EXPECT_EQ(row->use, key_events::Use::WithGroup);
    EXPECT_EQ(row->objectCheck, key_events::ObjectCheck::First);
    // Copied into string_views so that content and order compare with plain literals, whatever
    // container and string type the row uses.
    EXPECT_EQ(std::vector<std::string_view>(row->needFlags.begin(), row->needFlags.end()),
              (std::vector<std::string_view>{"ke005", "gimmick001"}));
    // The leading "!" is no part of the flag's name: "spare006,!ke005S" gives spare006 set to true
    // and ke005S set to false, in the order written.
    ASSERT_EQ(row->sets.size(), 2u);
    EXPECT_EQ(row->sets[0].key, "spare006");
    EXPECT_TRUE(row->sets[0].value);
    EXPECT_EQ(row->sets[1].key, "ke005S");
    EXPECT_FALSE(row->sets[1].value);
    EXPECT_EQ(row->group.size(), 2u);
    EXPECT_EQ(row->groupFlag, "ke012");
    // A step reads as an optional delay, a name and an optional argument: "1.3s sound se_dooropen"
    // becomes a delay of 1.3, Sound and "se_dooropen". A step without a delay, such as hideObject,
    // gets 0.
    ASSERT_EQ(row->steps.size(), 3u);
    EXPECT_EQ(row->steps[0].step, key_events::Step::HideObject);
    EXPECT_EQ(row->steps[0].delay, 0.0f);
    EXPECT_EQ(row->steps[1].step, key_events::Step::Sound);
    EXPECT_EQ(row->steps[1].delay, 1.3f);  // the same float the game has always waited
    EXPECT_EQ(row->steps[1].arg, "se_dooropen");
    EXPECT_EQ(row->steps[2].step, key_events::Step::CloseDoor);
    EXPECT_EQ(row->steps[2].arg, "spare006");
    // Column 13 chooses the kind of refusal. Columns 14 and 15 fill its text, 16 the item that
    // changes the answer, 17 and 18 the text for that item, and 19 the sound.
    EXPECT_EQ(row->refusal.kind, key_events::RefusalKind::ItemTextElseText);
    EXPECT_EQ(row->refusal.text.en, "A vase.");
    EXPECT_EQ(row->refusal.whenItem, "item029");
    EXPECT_EQ(row->refusal.itemText.jp, "違う");
    EXPECT_EQ(row->refusal.sound, "se_doorlocked");
    // The rows are shared by the whole test program, and a load replaces what was there. Each test
    // ends by loading nothing so that its rows don't reach the next one.
    KeyEventRows::Load("");
}

// Each case puts one bad row between two good ones. The log counts rows and columns from 1 while
// the cells here count from 0, so a fault in cell 12 is reported as column 13.
TEST(KeyEventTable, AMalformedRowIsRefusedWithItsPlaceAndTheOthersAreKept) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::string>> cells;
        // Matched as a part of the log, so a case may give only the start of a long message, as
        // the one for an unknown refusal does.
        const char* logged;
    };
    // Some cases break a rule between cells, not within one. "withGroup" is a known word and is
    // accepted in column 3, but with no group members the row is refused at column 11, the cell
    // that is lacking.
    const std::vector<Case> cases = {
        {"unknown use", {{1, "item001"}, {2, "later"}}, "row 2 column 3 (itemUse): \"later\" is none of (empty) now withGroup"},
        {"use without item", {{2, "now"}}, "row 2 column 3 (itemUse): an item use needs an itemId"},
        {"check without object", {{4, "first"}}, "row 2 column 5 (objectCheck): an object check needs an objectId"},
        {"unknown refusal", {{13, "loud"}}, "row 2 column 14 (refusal): \"loud\" is none of silent description"},
        {"group without members", {{1, "item002"}, {2, "withGroup"}}, "row 2 column 11 (groupFlags): withGroup needs its group"},
        {"unknown step", {{12, "placeKey, explode"}}, "row 2 column 13 (steps): \"explode\": no step is called \"explode\""},
        {"sound without name", {{12, "0.5s sound"}}, "row 2 column 13 (steps): \"0.5s sound\": sound takes one argument"},
        {"argument too many", {{12, "refresh now"}}, "row 2 column 13 (steps): \"refresh now\": refresh takes no argument"},
        {"bad delay", {{12, "1.x3s refresh"}}, "row 2 column 13 (steps): \"1.x3s refresh\": the delay is no number of seconds"},
        {"delay alone", {{12, "2s"}}, "row 2 column 13 (steps): \"2s\": no step named"},
        {"empty flag", {{9, "ke001,!"}}, "row 2 column 10 (setsFlags): an empty flag name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::size_t, std::string>> cells = c.cells;
        // Added last so that it replaces the default id. Under the default the row would share
        // ke001 with the row before it.
        cells.emplace_back(0, "ke002");
        engine::LogCapture log;
        // The row after the bad one matters as much as the one before: ke003 is found only if
        // reading goes on past the refusal.
        KeyEventRows::Load(KeyEventRow({}) + KeyEventRow(cells) + KeyEventRow({{0, "ke003"}}));
        EXPECT_TRUE(log.Contains(std::string("ContentTables: [keyevents] ") + c.logged)) << log.Joined();
        EXPECT_NE(key_events::FindRow("ke001"), nullptr);
        EXPECT_EQ(key_events::FindRow("ke002"), nullptr);
        EXPECT_NE(key_events::FindRow("ke003"), nullptr);
        // The packer reads the row with the same reader.
        const std::string text = KeyEventRow(cells);
        // CheckRow gives a true value for a row it refuses. It takes the cells of a single row, so
        // the closing newline is cut off first; otherwise it would end up in the last cell.
        EXPECT_TRUE(KeyEventRows::CheckRow(TableReader::SplitCells(std::string_view(text).substr(0, text.size() - 1))));
    }
    // When an id comes twice the first row stays. The second differs only in its sound, so the
    // empty sound checked below tells which of the two was kept.
    engine::LogCapture log;
    KeyEventRows::Load(KeyEventRow({}) + KeyEventRow({{6, "se_other"}}));
    EXPECT_TRUE(log.Contains("ContentTables: [keyevents] row 2 the key event \"ke001\" has a row already")) << log.Joined();
    EXPECT_EQ(key_events::FindRow("ke001")->sound, "");
    KeyEventRows::Load("");
}

// The shipped table is read whole: no row of it is refused, and every row's id is one the
// dispatch runs as a row (key_event_names.h), each such id with its row.
TEST(KeyEventTable, TheShippedTableGivesEveryRowHandlerItsRow) {
    // The log is checked before the ids because the sets below would hide a repeated id, while the
    // loader logs one.
    engine::LogCapture log;
    KeyEventRows::Load(test_util::ShippedTable("keyevents"));
    EXPECT_EQ(log.Joined(), "");
    std::set<std::string> rowHandlers;
// The included list is expanded with these macros. The kind is pasted onto KUROHA_KEY_EVENT_ROW_
// to choose one of the three: ROW inserts "ke" and the suffix, CODE and NONE expand to nothing. An
// entry of a new kind won't compile here until it has a macro of its own.
#define KUROHA_KEY_EVENT_ROW_ROW(suffix) rowHandlers.insert("ke" #suffix);
#define KUROHA_KEY_EVENT_ROW_CODE(suffix)
#define KUROHA_KEY_EVENT_ROW_NONE(suffix)
#define KUROHA_KEY_EVENT(suffix, kind) KUROHA_KEY_EVENT_ROW_##kind(suffix)
#include "data/key_event_names.h"
    std::set<std::string> rows;
    for (const key_events::KeyEventRow& row : key_events::Rows()) rows.insert(std::string(row.id));
    EXPECT_EQ(rows, rowHandlers);
    KeyEventRows::Load("");
}

// Parses the condition and evaluates it with the given flags set and all others unset. With read
// given, each key is appended as it is asked for, so repeats and order show. A text that doesn't
// parse fails the test and counts as false, so the empty optional is never used.
bool Holds(const std::string& text, const std::set<std::string>& set, std::vector<std::string>* read = nullptr) {
    std::string fault;
    std::optional<FlagCondition> condition = FlagCondition::Parse(text, fault);
    EXPECT_TRUE(condition) << text << ": " << fault;
    return condition && condition->Evaluate([&](const std::string& key) {
               if (read) read->push_back(key);
               return set.count(key) > 0;
           });
}

TEST(FlagCondition, NotBindsTightestThenAndThenOr) {
    struct Case {
        const char* text;
        std::set<std::string> set;
        bool holds;
    };
    // In the last two cases, with ke023 and ke024 set, !ke023 is false, and ke024 & !ke024S is
    // true and then negated, so the whole is false. Setting ke024S as well makes the bracket
    // false, its negation true, and the whole true.
    const std::vector<Case> cases = {
        {"a", {"a"}, true},
        {"!a", {"a"}, false},
        {"a & b", {"a"}, false},
        {"a | b & c", {"a"}, true},        // a | (b & c)
        {"(a | b) & c", {"a"}, false},
        {"!a & b", {"b"}, true},           // (!a) & b
        {"!(a & b)", {"a", "b"}, false},
        {"!!a", {"a"}, true},
        {"  ke018&!gimmick008 &ke019A ", {"ke018", "ke019A"}, true},
        {"!ke023 | !(ke024 & !ke024S)", {"ke023", "ke024"}, false},
        {"!ke023 | !(ke024 & !ke024S)", {"ke023", "ke024", "ke024S"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Holds(c.text, c.set), c.holds) << c.text;
}

// Evaluation goes from left to right and stops once the answer is settled: an unset "a" decides "a
// & b & c", a set "a" decides "a | b". The results are ignored here; only the recorded keys count.
TEST(FlagCondition, OnlyTheFlagsTheAnswerNeedsAreRead) {
    std::vector<std::string> read;
    Holds("a & b & c", {}, &read);
    EXPECT_EQ(read, (std::vector<std::string>{"a"}));
    // Holds appends to the list, so the keys of the first condition must go before the second is
    // tried.
    read.clear();
    Holds("a | b", {"a"}, &read);
    EXPECT_EQ(read, (std::vector<std::string>{"a"}));
}

TEST(FlagCondition, AMalformedConditionNamesWhereItGoesWrong) {
    // Characters are counted from 1, and a text that ends too soon is reported one past its last
    // character: "a &" has three, so the fault is at 4.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "at character 1: the condition ends early"},
        {"a &", "at character 4: the condition ends early"},
        {"a && b", "at character 4: a flag name is expected"},
        {"(a | b", "at character 7: a \")\" is missing"},
        {"a b", "at character 3: \"b\" is not understood here"},
        {"a = b", "at character 3: \"=\" is not understood here"},
        {"a & (b", "at character 7: a \")\" is missing"},
    };
    for (const auto& [text, expected] : cases) {
        std::string fault;
        EXPECT_FALSE(FlagCondition::Parse(text, fault)) << text;
        EXPECT_EQ(fault, expected) << text;
    }
    std::string deep(200, '(');
    std::string fault;
    EXPECT_FALSE(FlagCondition::Parse(deep + "a", fault));  // refused, never a stack overflow
}

// Rows 2, 3 and 4 are bad, rows 1 and 5 good. Refused rows still count in the numbering, so the
// place logged is the place in the table's text.
TEST(RoomRuleTable, ABadRowIsRefusedWithItsPlaceAndTheOthersAreKept) {
    engine::LogCapture log;
    RoomRules::Load("object001\tbg_game01_01\t\t!ke007\n"
                    "object002\tbg_game01_01\t\tke007 &\n"
                    "object003\t\t\tke007\n"
                    "object004\tbg_game01_01,\t\tke007\n"
                    "object005\tbg_game01_01,spare002\tEvent6\tke002 & !ke003\n");
    EXPECT_TRUE(log.Contains("ContentTables: [roomrules] row 2 column 4 (visibleWhen): \"ke007 &\" at character 8: the "
                             "condition ends early; row skipped"))
        << log.Joined();
    EXPECT_TRUE(log.Contains("ContentTables: [roomrules] row 3 column 2 (views): no view named")) << log.Joined();
    EXPECT_TRUE(log.Contains("ContentTables: [roomrules] row 4 column 2 (views): an empty view name")) << log.Joined();
    // Checked with ASSERT because the lines below index the list. Refused rows leave no gap: the
    // fifth row of the text is rules[1].
    ASSERT_EQ(RoomRules::rules.size(), 2u);
    EXPECT_EQ(RoomRules::rules[1].views, (std::vector<std::string>{"bg_game01_01", "spare002"}));
    EXPECT_EQ(RoomRules::rules[1].spot, "Event6");
    RoomRules::Load("");
}

TEST(RoomRuleTable, TheShippedTableIsReadWhole) {
    engine::LogCapture log;
    RoomRules::Load(test_util::ShippedTable("roomrules"));
    EXPECT_EQ(log.Joined(), "");
    // A silent log alone doesn't show that anything was read, so the list must hold rows too.
    EXPECT_FALSE(RoomRules::rules.empty());
    RoomRules::Load("");
}

TEST(TouchRuleTable, ARowIsReadAsWrittenAndTheFirstRowNamingAnEventDecides) {
    engine::LogCapture log;
    // A "*" stands for any type or any id. The second row requires no flag and gives no refusal:
    // it is an exception, placed before the rule for the whole of room2 so that ke034 meets it
    // first.
    TouchRules::Load("room1\tLOOK_SPARE\tspare043\tke043S,ke044S\t届かない\titem005\n"
                     "room2\tKEY_EVENT\tke034\t\t\t\n"
                     "room2\t*\t*\tke034S\tsilent\t\n"
                     "room2\tLOOK_SPARE\tspare001\tke001\t後の行\t\n");
    EXPECT_EQ(log.Joined(), "");
    ASSERT_EQ(TouchRules::rules.size(), 4u);
    const TouchRule& first = TouchRules::rules[0];
    EXPECT_EQ(first.requiredFlags, (std::vector<std::string>{"ke043S", "ke044S"}));
    EXPECT_FALSE(first.silent);
    EXPECT_EQ(first.refusal, "届かない");
    EXPECT_EQ(first.passedWith, "item005");
    // The word "silent" in the refusal cell is read as a mark, not as text to show, so the refusal
    // itself stays empty.
    EXPECT_TRUE(TouchRules::rules[2].silent);
    EXPECT_EQ(TouchRules::rules[2].refusal, "");
    struct Case {
        const char* room;
        const char* type;
        const char* id;
        int rule;  // index into the rows, -1 for none
    };
    // Room, type and id must all match, and the rows are tried from the top. GET_ITEM with ke034
    // passes over row 1, which names KEY_EVENT, and meets the wildcard row 2.
    const Case cases[] = {
        {"room1", "LOOK_SPARE", "spare043", 0},
        {"room1", "LOOK_GIMMICK", "spare043", -1},  // the type counts
        {"room1", "LOOK_SPARE", "spare044", -1},
        {"room3", "LOOK_SPARE", "spare043", -1},
        {"room2", "KEY_EVENT", "ke034", 1},         // the exception before the whole room
        {"room2", "KEY_EVENT", "ke035", 2},
        {"room2", "GET_ITEM", "ke034", 2},
        {"room2", "LOOK_SPARE", "spare001", 2},     // a later row never decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.type + " " + c.id);
        const TouchRule* found = TouchRules::Find(c.room, c.type, c.id);
        // Compares addresses, so Find must return a pointer into rules and not to a copy. Such a
        // pointer must not be kept across another Load.
        EXPECT_EQ(found, c.rule < 0 ? nullptr : &TouchRules::rules[static_cast<std::size_t>(c.rule)]);
    }
    TouchRules::Load("");
}

TEST(TouchRuleTable, ABadRowIsRefusedWithItsPlaceAndTheOthersAreKept) {
    struct Case {
        const char* row;
        const char* logged;  // after "ContentTables: [touchrules] row 2 "
    };
    // A row without flags must leave both the refusal and the passedWith cell empty. Empty cells
    // at the end still need their tabs: the last case lacks only the sixth cell, and is refused
    // for its count.
    const Case cases[] = {
        {"\tLOOK_SPARE\tspare043\tke043S\t届かない\t", "column 1 (roomId): the room is empty"},
        {"r\tlook_spare\tspare043\tke043S\t届かない\t", "column 2 (eventType): \"look_spare\" is no event type"},
        {"r\tLOOK_SPARE\t\tke043S\t届かない\t", "column 3 (eventId): the event is empty"},
        {"r\tLOOK_SPARE\tspare043\tke043S,\t届かない\t", "column 4 (requiredFlags): \"ke043S,\" holds \"\", no flag name"},
        {"r\tLOOK_SPARE\tspare043\tke043S & ke044S\t届かない\t", "column 4 (requiredFlags): \"ke043S & ke044S\" holds"},
        {"r\tLOOK_SPARE\tspare043\tke043S\t\t", "column 5 (refusal): the refusal is empty"},
        {"r\tLOOK_SPARE\tspare043\t\t届かない\t", "column 5 (refusal): a row that requires no flag refuses nothing"},
        {"r\tLOOK_SPARE\tspare043\t\t\titem005", "column 6 (passedWith): a row that requires no flag passes nothing over"},
        {"r\tLOOK_SPARE\tspare043\tke043S\t届かない", "has 5 cells, needs 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::LogCapture log;
        // The rows around the case are of the smallest accepted form, with no flag, refusal or
        // item. The case itself has no newline, so it is added here.
        TouchRules::Load(std::string("a\tKEY_EVENT\tke001\t\t\t\n") + c.row + "\nb\tKEY_EVENT\tke002\t\t\t\n");
        EXPECT_TRUE(log.Contains(std::string("ContentTables: [touchrules] row 2 ") + c.logged)) << log.Joined();
        ASSERT_EQ(TouchRules::rules.size(), 2u);
        EXPECT_EQ(TouchRules::rules[1].roomId, "b");
    }
    TouchRules::Load("");
}

TEST(TouchRuleTable, TheShippedTableIsReadWhole) {
    engine::LogCapture log;
    TouchRules::Load(test_util::ShippedTable("touchrules"));
    EXPECT_EQ(log.Joined(), "");
    // Counts the rows of the same text on their own, so a row dropped without a log line would
    // show as well.
    EXPECT_EQ(TouchRules::rules.size(), static_cast<std::size_t>(TableReader::SplitRows(test_util::ShippedTable("touchrules")).size()));
    TouchRules::Load("");
}

}  // namespace
}  // namespace kuroha
