/*
 * Passes small tables as strings to CheckTable and compares its answer: no value for an accepted
 * table, otherwise one text that names a fault. No files are involved. Cells are split by tabs and
 * rows end with a line feed, so the tabs in the literals decide which column a value lands in.
 * Rows and columns in the fault texts count from 1, and the column's name follows in brackets. The
 * accepted tables mark the limits of what is tolerated, the refused ones pin the exact wording,
 * and the texts table is also checked against a list of lines passed in by the test.
 */
#include "packer/table_check.h"

#include <gtest/gtest.h>

namespace kuroha::packer {
namespace {

// Names must match exactly: the singular "room" and the capitalised "Rooms" are both refused.
TEST(TableCheckTest, KnowsTheTablesTheGameReads) {
    for (const char* name : {"rooms", "items", "objects", "gimmicks", "hints", "spares", "stories", "tutorial", "keyevents",
                             "roomrules", "storyitems", "touchrules"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsTableName(name));
    }
    EXPECT_FALSE(IsTableName("room"));
    EXPECT_FALSE(IsTableName("Rooms"));
}

// The tolerated edge cases: a table without rows, cells beyond the last column, an empty entry
// inside a list cell (item002,,item003), a negative page number, and a story id repeated on the
// next row.
TEST(TableCheckTest, AcceptsGoodTables) {
    struct Case {
        const char* table;
        const char* text;
    };
    // In the second case room a links to b, whose row comes later, so links have to be checked
    // against the whole table and not just the rows read so far.
    const Case cases[] = {
        {"rooms", ""},
        {"rooms", "a\t\tb\t\t\t脇の間\tSide\nb\t\ta\t\tY\t納骨堂\tOssuary\n"},
        {"rooms", "a\t\t\t\t\tA\tA\tsurplus cells are ignored\n"},
        {"items", "item001\titem001\t鍵\tKey\t古い鍵\tAn old key\t1\t\titem002,,item003\n"},
        {"stories", "story001\t1\t線香の匂いで、目が覚めた。\tThe smell of incense woke me.\nstory001\t1\t二行目\tThe second line.\n"},
        {"tutorial", "tutorial001\t-1\t【遊び方】\t[How to play]\n"},
        {"spares", "spare001\t経机の天板\tThe desk top.\n"},
    };
    for (const Case& c : cases) {
        // These cases have no name, so the table text itself marks the failing one.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckTable(c.table, c.text), std::nullopt);
    }
}

// Each of these reads "fine" in the game and silently loses or changes a row, which is why the
// build refuses them.
TEST(TableCheckTest, NamesTheRowAndColumnOfEachFault) {
    // The fault is the complete message, so a change of wording in the checker has to be repeated
    // here.
    struct Case {
        const char* name;
        const char* table;
        const char* text;
        const char* fault;
    };
    // CheckTable returns one fault at most, so a table should be right in every other respect;
    // otherwise a different fault may be reported first. Some positions are worth counting out:
    // "(ke007" has six characters, so the missing bracket is reported at character 7, just past
    // the end. The count 4294967296 is all digits but one more than 32 bits can hold, and it gets
    // the same message as an empty cell. In "fadeOutObject, explode" the first step is accepted
    // and the second is the one named.
    const Case cases[] = {
        {"no line feed at the end", "spares", "spare001\tA\tB\nspare002\tC\tD",
         "row 2: the last row does not end with a line feed, so it is never read"},
        {"carriage return", "spares", "spare001\tA\tB\r\n", "row 1: carriage return; tables end their rows with a line feed only"},
        {"empty row", "spares", "spare001\tA\tB\n\n", "row 2: empty row"},
        {"too few cells", "rooms", "a\t\t\t\tY\tA\n", "row 1: 6 cell(s), the table reads 7 (are the tabs spaces?)"},
        {"tabs typed as spaces", "spares", "spare001  A  B\n", "row 1: 1 cell(s), the table reads 3 (are the tabs spaces?)"},
        {"empty id", "spares", "\tA\tB\n", "row 1, column 1 (spareId): the id is empty"},
        {"lower-case sub-room flag", "rooms", "a\t\t\t\ty\tA\tA\n",
         "row 1, column 5 (subRoomFlag): \"y\" reads as a main room; write \"Y\" for a sub room or leave the cell empty"},
        {"flag with a blank", "rooms", "a\t\t\t\tY \tA\tA\n",
         "row 1, column 5 (subRoomFlag): \"Y \" reads as a main room; write \"Y\" for a sub room or leave the cell empty"},
        {"dangling room link", "rooms", "a\tb\t\t\t\tA\tA\n", "row 1, column 2 (leftRoomId): \"b\" is not a room of this table"},
        {"room id twice", "rooms", "a\t\t\t\t\tA\tA\na\t\t\t\t\tB\tB\n",
         "row 2, column 1 (roomId): id \"a\" is given again (first in row 1)"},
        {"page not a number", "stories", "story001\tone\tA\tB\n", "row 1, column 2 (storyPage): \"one\" is not a whole number"},
        {"page with a blank", "tutorial", "tutorial001\t1 \tA\tB\n", "row 1, column 2 (storyPage): \"1 \" is not a whole number"},
        {"empty story line", "stories", "story001\t1\t\tB\n", "row 1, column 3 (storyDescriptionJP): the line is empty"},
        {"empty English story line", "tutorial", "tutorial001\t1\tA\t\n",
         "row 1, column 4 (storyDescriptionEN): the English line is empty"},
        {"Japanese in an English story line", "stories", "story001\t1\tA\t線香\n",
         "row 1, column 4 (storyDescriptionEN): \"線香\" holds Japanese script"},
        {"count not a number", "items", "item001\ti\tA\tB\tC\tD\t\t\t\n", "row 1, column 7 (keyCount): \"\" is not a whole number"},
        {"count out of range", "items", "item001\ti\tA\tB\tC\tD\t4294967296\t\t\n",
         "row 1, column 7 (keyCount): \"4294967296\" is not a whole number"},
        {"unknown table", "room", "a\n", "not a table the game reads"},
        // The rule tables are read by the game's own row readers, which name the column.
        {"key event with an unknown step", "keyevents",
         "ke001\t\t\tobject009\trequirement\t\tse_horror\tJ\t\t\t\t\tfadeOutObject, explode\tsilent\t\t\t\t\t\t\n",
         "row 1, column 13 (steps): \"explode\": no step is called \"explode\""},
        {"key event cut short", "keyevents", "ke001\t\t\tobject009\n", "row 1: 4 cell(s), the table reads 20 (are the tabs spaces?)"},
        {"key event twice", "keyevents",
         "ke001\t\t\t\t\t\t\t\t\t\t\t\t\tsilent\t\t\t\t\t\t\nke001\t\t\t\t\t\t\t\t\t\t\t\t\tsilent\t\t\t\t\t\t\n",
         "row 2, column 1 (keyEventId): id \"ke001\" is given again (first in row 1)"},
        {"room rule that does not parse", "roomrules", "object009\tbg_game01_01\t\t!ke001\nobject001\tbg_game01_01\t\t(ke007\n",
         "row 2, column 4 (visibleWhen): \"(ke007\" at character 7: a \")\" is missing"},
        {"room rule without a view", "roomrules", "object009\t\t\t!ke001\n", "row 1, column 2 (views): no view named"},
        {"puzzle answer off its dial", "gimmicks", "gimmick003\tJ\tE\tJ\tE\t紅,拉\t紅,望\n",
         "row 1, column 7 (gimmickAnswer): \"望\" is none of the dial's symbols"},
        {"puzzle digit out of range", "gimmicks", "gimmick002\tJ\tE\tJ\tE\t\t3,1,12\n",
         "row 1, column 7 (gimmickAnswer): \"12\" is no number from 0 to 9"},
        {"puzzle without an answer", "gimmicks", "gimmick007\tJ\tE\tJ\tE\t\t\n", "row 1, column 7 (gimmickAnswer): no answer"},
        {"symbols on a switch puzzle", "gimmicks", "gimmick007\tJ\tE\tJ\tE\ta,b\t0,1\n",
         "row 1, column 6 (gimmickSymbols): only dials of symbols or pictures have symbols"},
        {"puzzle that is none", "gimmicks", "gimmick017\tJ\tE\tJ\tE\t\t1\n",
         "row 1, column 1 (gimmickId): \"gimmick017\" is no puzzle (gimmick001 ... gimmick016)"},
        {"story item without its flag", "storyitems", "item003\t\n", "row 1, column 2 (takenFlag): the flag is empty"},
        {"touch rule of an event type no layout writes", "touchrules",
         "bg_game03_01\tKEY_EVENT\tke034\t\t\t\nbg_game03_01\tKEY_EVENTS\t*\tke034S\tsilent\t\n",
         "row 2, column 2 (eventType): \"KEY_EVENTS\" is no event type the layouts write"},
        {"touch rule refusing without a word for it", "touchrules", "bg_game02_01\tLOOK_SPARE\tspare043\tke043S\t\t\n",
         "row 1, column 5 (refusal): the refusal is empty (a line to show, or \"silent\")"},
        {"touch rule cut short", "touchrules", "bg_game02_01\tLOOK_SPARE\tspare043\tke043S\n",
         "row 1: 4 cell(s), the table reads 6 (are the tabs spaces?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text is wrapped in an optional, so a table that is wrongly accepted
        // compares as a plain mismatch with no value.
        EXPECT_EQ(CheckTable(c.table, c.text), std::optional<std::string>(c.fault));
    }
}

// Stories repeat their id on every line; only the tables looked up by id need unique ids.
TEST(TableCheckTest, StoryIdsMayRepeat) {
    // The same id on two rows passes for stories but not for hints. The second check asks only
    // that some fault is reported; the exact wording for a repeated id is pinned by the rooms and
    // key event cases above.
    EXPECT_EQ(CheckTable("stories", "s\t1\tA\tA\ns\t2\tB\tB\n"), std::nullopt);
    EXPECT_NE(CheckTable("hints", "h\tA\tA\tA\tA\tA\tA\nh\tB\tB\tB\tB\tB\tB\n"), std::nullopt);
}

// The texts table must turn every fixed line of the program into English; the refusal names the
// first line left without a row. A small set of lines stands in for the program's.
TEST(TableCheckTest, TextsMustGiveEveryFixedLineItsEnglish) {
    // The second line contains a real line feed. A table cell cannot, since a line feed ends the
    // row, so the tables below write it as a backslash followed by n, and the checker has to turn
    // that back before comparing. The fault text then shows the line with its real line feed.
    constexpr std::string_view kLines[] = {"スイッチを入れた！", "二行の\n問い"};
    // The fault is optional here because accepted and refused tables share one list.
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> fault;
    };
    // Faults inside the rows take precedence over missing lines. The table with an empty English
    // cell also lacks the two-line question, yet the fault expected is the one in row 1, column 2.
    // When several lines are missing, as with the empty table, the first in the order of kLines is
    // named.
    const Case cases[] = {
        {"every line has its row", "スイッチを入れた！\tI switched it on!\n二行の\\n問い\tTwo\\nlines\n", std::nullopt},
        {"rows beyond the lines are allowed", "スイッチを入れた！\tOn!\n二行の\\n問い\tQ\nほか\tOther\n", std::nullopt},
        {"a line without its row", "スイッチを入れた！\tI switched it on!\n",
         "no English row for the program's line \"二行の\n問い\" (add it to content/tables/texts.tsv: the Japanese line, a "
         "tab, its English form)"},
        {"an empty table misses the first line", "",
         "no English row for the program's line \"スイッチを入れた！\" (add it to content/tables/texts.tsv: the Japanese line, "
         "a tab, its English form)"},
        {"an empty English cell", "スイッチを入れた！\t\n", "row 1, column 2 (textEN): the English line is empty"},
        {"an English cell left in Japanese", "スイッチを入れた！\tスイッチ\n",
         "row 1, column 2 (textEN): \"スイッチ\" holds Japanese script"},
        {"a line given twice", "スイッチを入れた！\tA\nスイッチを入れた！\tB\n",
         "row 2, column 1 (textJP): id \"スイッチを入れた！\" is given again (first in row 1)"},
        {"a row without its English cell", "スイッチを入れた！\n", "row 1: 1 cell(s), the table reads 2 (are the tabs spaces?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing kLines as the third argument keeps these cases independent of the program's
        // actual wording, so editing a line in the game does not break them.
        EXPECT_EQ(CheckTable("texts", c.text, kLines), c.fault);
    }
}

}  // namespace
}  // namespace kuroha::packer
