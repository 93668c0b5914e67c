/*
 * Feeds short tab-separated texts to the content table loaders and checks the rows, lookups, story
 * pages and log lines that result. Each table is a static list that Load replaces as a whole, so a
 * pointer or index taken from it is good only until the next Load. A row that is too short or has
 * a bad number is logged and skipped while the others still load. Story pages are not stored: they
 * are put together from the rows whenever a story is asked for.
 */
#include "data/content_tables.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/log.h"

namespace kuroha {
namespace {

using Lines = std::vector<std::string>;

// The tables are class-wide; every test starts from empty tables.
class ContentTables : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The lists outlive the fixture, so the last test's rows would otherwise still be there for
    // whatever runs next in the process.
    void TearDown() override { Reset(); }

    // An empty text holds no rows, so loading it is the way to clear a table. Stories take two
    // texts because the tutorial rows share their list.
    static void Reset() {
        RoomItems::Load("");
        KeyItems::Load("");
        ObjectItems::Load("");
        GimmickItems::Load("");
        HintItems::Load("");
        SpareItems::Load("");
        StoryItems::Load("", "");
        TextItems::Load("");
    }

    // Keeps only the lines of each page, in order, so that a whole story can be compared with
    // nested lists.
    static std::vector<Lines> PageLines(const std::vector<ScenarioList>& pages) {
        std::vector<Lines> lines;
        for (const ScenarioList& page : pages) {
            lines.push_back(page.List);
        }
        return lines;
    }
};

TEST_F(ContentTables, RoomRowsFillEveryColumnUnchanged) {
    // Cells are found by position, so the empty ones between neighbouring tabs must be kept;
    // dropping them would shift the names into the wrong columns.
    RoomItems::Load("bg_game01_01\tbg_game01_04\t\tbg_game01_02\t\t書斎\tStudy\r\n");
    ASSERT_EQ(RoomItems::roomItems.size(), 1u);
    const RoomItem expected{"bg_game01_01", "bg_game01_04", "", "bg_game01_02", false, "書斎", "Study\r"};
    EXPECT_EQ(RoomItems::roomItems[0], expected);  // the CR of a CRLF stays in the last cell
}

TEST_F(ContentTables, OnlyRowsEndingInALineFeedAreLoaded) {
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
    };
    // Seven cells, which is a complete room row, so the missing line feed is the only reason for
    // it not to load.
    const std::string row = "r1\t\t\t\t\tJP\tEN";
    const Case kCases[] = {
        {"one row with a line feed", row + "\n", 1},
        {"the same row without it", row, 0},
        {"two rows, only the first ends in a line feed", row + "\n" + row, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Load replaces the list, so each count belongs to its own case.
        RoomItems::Load(c.text);
        EXPECT_EQ(RoomItems::roomItems.size(), c.rows);
    }
}

TEST_F(ContentTables, SubRoomFlagIsTrueOnlyForExactY) {
    // The fifth cell is in turn Y, a small y, Y with a space after it, and empty. The text is
    // neither trimmed nor folded in case before the comparison.
    RoomItems::Load("a\t\t\t\tY\tJ\tE\nb\t\t\t\ty\tJ\tE\nc\t\t\t\tY \tJ\tE\nd\t\t\t\t\tJ\tE\n");
    ASSERT_EQ(RoomItems::roomItems.size(), 4u);
    EXPECT_TRUE(RoomItems::roomItems[0].subRoomFlag);
    EXPECT_FALSE(RoomItems::roomItems[1].subRoomFlag);
    EXPECT_FALSE(RoomItems::roomItems[2].subRoomFlag);
    EXPECT_FALSE(RoomItems::roomItems[3].subRoomFlag);
}

TEST_F(ContentTables, UnknownRoomIdResolvesToTheFirstRoom) {
    RoomItems::Load("bg_game01_01\t\t\t\t\tJ1\tE1\nbg_game01_02\t\t\t\t\tJ2\tE2\n");
    EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("bg_game01_02"), 1);
    // An index of 0 can mean the first room or no match, so a caller cannot tell the two apart
    // from the number.
    EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("no_such_room"), 0);
    EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("BG_GAME01_02"), 0);  // ids are case-sensitive
    const RoomItem* room = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId("nowhere"));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomId, "bg_game01_01");
}

TEST_F(ContentTables, AtIndexAnswersNullOutsideTheList) {
    GimmickItems::Load("gimmick001\tJ\tE\tUJ\tUE\n");
    EXPECT_NE(GimmickItems::GetGimmickItemAtIndex(0), nullptr);
    EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(1), nullptr);
    // The index is signed, so the lower bound needs its own check.
    EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(-1), nullptr);
    // The fallback index 0 is outside an empty table, so a caller that looks up by id and then by
    // index still has to expect null.
    EXPECT_EQ(RoomItems::GetRoomItemAtIndex(0), nullptr);  // empty table
    EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("anything"), 0);
}

TEST_F(ContentTables, ItemRowsParseCountAndIdLists) {
    // An item row needs nine cells. The tenth in the second row is ignored, and a negative count
    // is accepted.
    KeyItems::Load(
        "item001\ticon001\t鍵\tKey\t古い鍵\tAn old key\t1\t\t\n"
        "item002\ticon002\t紙\tPaper\t紙片\tA scrap\t-2\titem010\titem003,,item004\tsurplus\n");
    ASSERT_EQ(KeyItems::keyItems.size(), 2u);
    const KeyItem& key = KeyItems::keyItems[0];
    EXPECT_EQ(key.keyIconFileName, "icon001");
    EXPECT_EQ(key.keyDescriptionEN, "An old key");
    EXPECT_EQ(key.keyCount, 1);
    // An empty list cell gives no list at all, which is different from a list without entries.
    EXPECT_EQ(key.keySynthesisItemIdList, std::nullopt);
    EXPECT_EQ(key.keyMaterialItemIdList, std::nullopt);
    const KeyItem& paper = KeyItems::keyItems[1];
    EXPECT_EQ(paper.keyCount, -2);
    EXPECT_EQ(paper.keySynthesisItemIdList, (Lines{"item010"}));
    // The text between two commas is kept even when empty, so "item003,,item004" gives three ids
    // with an empty one in the middle.
    EXPECT_EQ(paper.keyMaterialItemIdList, (Lines{"item003", "", "item004"}));
}

TEST_F(ContentTables, MalformedRowsAreLoggedAndTheRestLoads) {
    engine::LogCapture log;
    KeyItems::Load(
        "item001\ti\tJ\tE\tDJ\tDE\t1\t\t\n"
        "item002\ti\tJ\tE\tDJ\tDE\tmany\t\t\n"
        "item003\ti\tJ\n"
        "item004\ti\tJ\tE\tDJ\tDE\t4\t\t\n");
    ASSERT_EQ(KeyItems::keyItems.size(), 2u);
    // Skipped rows leave no gap: row 4 of the text becomes index 1 of the list.
    EXPECT_EQ(KeyItems::keyItems[1].keyId, "item004");
    // Row numbers in the log count lines of the text from 1 and include the skipped ones, so they
    // match the asset and not the list.
    EXPECT_EQ(log.Joined(),
              "ContentTables: [items] row 2 keyCount \"many\" is not a 32-bit number; row skipped\n"
              "ContentTables: [items] row 3 has 3 cells, needs 9; row skipped\n");
}

TEST_F(ContentTables, ItemAndObjectLookupsStripTheTitlePrefix) {
    KeyItems::Load("item001\ti\tJ\tE\tDJ\tDE\t1\t\t\n");
    ObjectItems::Load("object009\t机\tDesk\tobject009b\n");
    for (std::string_view id : {"item001", "kuroha_item001", "kuroha_kuroha_item001"}) {
        SCOPED_TRACE(std::string(id));
        // Comparing addresses shows that the lookup answers the stored row itself and not a copy.
        EXPECT_EQ(KeyItems::GetKeyItemFromId(id), &KeyItems::keyItems[0]);
    }
    EXPECT_EQ(KeyItems::GetKeyItemFromId("item002"), nullptr);
    EXPECT_EQ(ObjectItems::GetObjectItemFromId("kuroha_object009"), &ObjectItems::objectItems[0]);
    EXPECT_EQ(ObjectItems::GetObjectItemFromId("object009"), &ObjectItems::objectItems[0]);
    // The index lookup compares the id as given.
    ObjectItems::Load("object001\tJ\tE\t\nobject009\tJ\tE\t\n");
    EXPECT_EQ(ObjectItems::GetObjectItemIndexFromId("object009"), 1);
    // With its prefix the id matches no row here, so the answer is the fallback 0, which is
    // object001 and not the desk. Callers must strip the prefix themselves before an index lookup.
    EXPECT_EQ(ObjectItems::GetObjectItemIndexFromId("kuroha_object009"), 0);
}

TEST_F(ContentTables, RemovingThePrefixIsOneLeftToRightPass) {
    EXPECT_EQ(RemoveTitlePrefix("kuroha_item001"), "item001");
    EXPECT_EQ(RemoveTitlePrefix("kuroha_kuroha_x"), "x");
    // Taking out the prefix in the middle joins "kuro" and "ha_x" into a new prefix. The pass has
    // already moved on, so that one stays; repeating until nothing matches would give "x".
    EXPECT_EQ(RemoveTitlePrefix("kurokuroha_ha_x"), "kuroha_x");
    EXPECT_EQ(RemoveTitlePrefix("Kuroha_x"), "Kuroha_x");
}

// These tables do not strip the title prefix, unlike the item and object lookups.
TEST_F(ContentTables, OtherFromIdLookupsCompareTheIdAsGiven) {
    GimmickItems::Load("gimmick001\tJ\tE\tUJ\tUE\n");
    SpareItems::Load("spare006\t棚\tShelf\n");
    HintItems::Load("hint01\tTJ\tTE\tHJ\tHE\tAJ\tAE\n");
    EXPECT_NE(GimmickItems::GetGimmickItemFromId("gimmick001"), nullptr);
    EXPECT_EQ(GimmickItems::GetGimmickItemFromId("kuroha_gimmick001"), nullptr);
    EXPECT_EQ(SpareItems::GetSpareItemFromId("spare006")->spareDescriptionEN, "Shelf");
    // The unknown id falls back to index 0, as with rooms.
    EXPECT_EQ(SpareItems::GetSpareItemIndexFromId("spare999"), 0);
    EXPECT_EQ(HintItems::GetHintItemFromId("hint01")->hintAnswerDescriptionEN, "AE");
    EXPECT_EQ(HintItems::GetHintItemFromId("hint02"), nullptr);
}

TEST_F(ContentTables, HintRowsLoadLocked) {
    // An unlocked row is put in first, to show that Load drops old rows together with their flags.
    HintItems::hintItems.push_back(HintItem{"old", "", "", "", "", "", "", true, true});
    // The two Y cells at the end are surplus. They must not be read as the unlock flags, which are
    // false after every load.
    HintItems::Load("hint01\tTJ\tTE\tHJ\tHE\tAJ\tAE\tY\tY\n");
    ASSERT_EQ(HintItems::hintItems.size(), 1u);
    EXPECT_FALSE(HintItems::hintItems[0].unlockHint);
    EXPECT_FALSE(HintItems::hintItems[0].unlockAnswer);
}

TEST_F(ContentTables, StoryPagesStartWhereverThePageNumberChanges) {
    // Pages 1, 1, 2, 1: the page that comes back after page 2 is a page of its own.
    StoryItems::Load("story002\t1\ta\tA\nstory002\t1\tb\tB\nstory003\t1\tx\tX\n"
                     "story002\t2\tc\tC\nstory002\t1\td\tD\n");
    // The story003 row between them does not end the page, because rows of other stories are
    // passed over before page numbers are compared.
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story002", false)),
              (std::vector<Lines>{{"a", "b"}, {"c"}, {"d"}}));
    EXPECT_TRUE(StoryItems::GetStoryListFromId("story999", false).empty());
}

// The walk starts with page number 0 and no page open. A row of page 0 is therefore no change,
// opens nothing and has no page to join.
TEST_F(ContentTables, StoryLinesBeforeAnyPageAreDropped) {
    StoryItems::Load("story002\t0\tlost\t\nstory002\t1\tkept\t\n");
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story002", false)), (std::vector<Lines>{{"kept"}}));
}

TEST_F(ContentTables, TutorialFollowsTheFirstStoryOnlyWhenAsked) {
    StoryItems::Load("story001\t1\ts1\t\nstory001\t2\ts2\t\nstory002\t1\tt\t\n",
                     "tutorial001\t1\tu1\t\ntutorial001\t1\tu2\t\ntutorial001\t2\tu3\t\n");
    // Three story rows and three tutorial rows share the one list.
    ASSERT_EQ(StoryItems::storyItems.size(), 6u);
    EXPECT_EQ(StoryItems::storyItems[3].storyId, "tutorial001");  // appended after the stories
    // The story ends on page 2 and the tutorial begins on page 1, so u1 opens a page, u2 joins it
    // and u3 opens another.
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story001", true)),
              (std::vector<Lines>{{"s1"}, {"s2"}, {"u1", "u2"}, {"u3"}}));
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story001", false)),
              (std::vector<Lines>{{"s1"}, {"s2"}}));
    // The flag has no effect on other stories: only story001 is followed by the tutorial.
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story002", true)), (std::vector<Lines>{{"t"}}));
}

// The tutorial walk starts with the story's last page still current, so a tutorial row of
// page 0 joins that page rather than being dropped.
TEST_F(ContentTables, TutorialRowOfPageZeroJoinsTheStorysLastPage) {
    // The page number goes back to 0 before the tutorial rows. The row of page 0 is thus no change
    // and joins {s1}; then 1 differs from 0 and opens a new page, although the story also ended on
    // page 1.
    StoryItems::Load("story001\t1\ts1\t\n", "tutorial001\t0\tu0\t\ntutorial001\t1\tu1\t\n");
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story001", true)),
              (std::vector<Lines>{{"s1", "u0"}, {"u1"}}));
}

TEST_F(ContentTables, NonNumericStoryPageSkipsTheRow) {
    engine::LogCapture log;
    StoryItems::Load("story001\tone\ta\t\nstory001\t1\tb\t\n", "tutorial001\t\tc\t\n");
    ASSERT_EQ(StoryItems::storyItems.size(), 1u);
    // Each text counts its rows from 1 and is named in its own line. An empty page cell counts as
    // no number, not as 0.
    EXPECT_EQ(log.Joined(),
              "ContentTables: [stories] row 1 storyPage \"one\" is not a 32-bit number; row skipped\n"
              "ContentTables: [Text/tutorial] row 1 storyPage \"\" is not a 32-bit number; row skipped\n");
}

TEST_F(ContentTables, LoadingAllTablesAsksForEachAssetInSceneStartOrder) {
    // The transparent comparison lets find take the string view without building a string. There
    // is no entry for "objects", so that lookup takes the path of a missing asset.
    const std::map<std::string, std::string, std::less<>> assets = {
        {"stories", "story001\t1\ts\t\n"},
        {"Text/tutorial", "tutorial001\t1\tt\t\n"},
        {"items", "item001\ti\tJ\tE\tDJ\tDE\t1\t\t\n"},
        {"rooms", "bg_game01_01\t\t\t\t\tJ\tE\n"},
        {"spares", "spare006\tJ\tE\n"},
        {"gimmicks", "gimmick001\tJ\tE\tUJ\tUE\n"},
        {"hints", "hint01\tTJ\tTE\tHJ\tHE\tAJ\tAE\n"},
        {"texts", "経\tSutra\n"},
        {"keyevents", "ke001\t\t\tobject009\trequirement\t\tse_horror\tめくった\t\t\t\t\tplaceKey\tsilent\t\t\t\t\t\t\n"},
        {"roomrules", "object009\tbg_game01_01\t\t!ke001\n"},
        {"storyitems", "item001\tke001S\n"},
        {"touchrules", "bg_game03_01\t*\t*\tke034S\tsilent\t\n"},
    };
    std::vector<std::string> asked;
    engine::LogCapture log;
    // The loader answers no value for an absent asset, which the tables can tell from an asset
    // that is present but empty.
    LoadContentTables([&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        auto found = assets.find(name);
        return found == assets.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    // The missing asset is asked for like the others and does not stop the ones after it.
    EXPECT_EQ(asked, (Lines{"stories", "Text/tutorial", "items", "rooms", "spares", "gimmicks",
                            "objects", "hints", "texts", "keyevents", "roomrules", "storyitems", "touchrules"}));
    // One story row and one tutorial row, since both go into the same list.
    EXPECT_EQ(StoryItems::storyItems.size(), 2u);
    EXPECT_EQ(KeyItems::keyItems.size(), 1u);
    EXPECT_EQ(RoomItems::roomItems.size(), 1u);
    EXPECT_EQ(SpareItems::spareItems.size(), 1u);
    EXPECT_EQ(GimmickItems::gimmickItems.size(), 1u);
    EXPECT_TRUE(ObjectItems::objectItems.empty());  // missing asset: empty table, one line
    EXPECT_EQ(HintItems::hintItems.size(), 1u);
    EXPECT_EQ(TextItems::textItems.size(), 1u);
    EXPECT_EQ(key_events::Rows().size(), 1u);
    EXPECT_EQ(RoomRules::rules.size(), 1u);
    EXPECT_EQ(TouchRules::rules.size(), 1u);
    // Asserted first, because the next line reads through the pointer.
    ASSERT_NE(StoryKeyItems::TakenFlagOf("item001"), nullptr);
    EXPECT_EQ(*StoryKeyItems::TakenFlagOf("item001"), "ke001S");
    EXPECT_EQ(StoryKeyItems::TakenFlagOf("item002"), nullptr);
    // The whole log is compared, so this also shows that the twelve other assets loaded without a
    // complaint.
    EXPECT_EQ(log.Joined(), "ContentTables: [objects] text asset missing; table left empty\n");
}

TEST_F(ContentTables, ReloadingReplacesTheRows) {
    SpareItems::Load("spare001\tJ\tE\nspare002\tJ\tE\n");
    // InitProcess gets its text from the given loader and ends in the same replacement: two rows
    // before, one after.
    SpareItems::InitProcess("kuroha", [](std::string_view) {
        return std::optional<std::string>("spare003\tJ\tE\n");
    });
    ASSERT_EQ(SpareItems::spareItems.size(), 1u);
    EXPECT_EQ(SpareItems::spareItems[0].spareId, "spare003");
}

}  // namespace
}  // namespace kuroha

namespace kuroha {
namespace {

// The English of a fixed line is found by the whole Japanese line; "\\n" in a cell is a line break.
TEST_F(ContentTables, TextsGiveTheEnglishOfAWholeFixedLine) {
    engine::LogCapture log;
    // Five rows: a plain line, one with an escaped break, one with an empty English cell, a repeat
    // of the first, and one with a single cell.
    TextItems::Load("スイッチを入れた！\tI switched it on!\n二行の\\n問い\tTwo\\nlines\n空\t\n"
                    "スイッチを入れた！\tAgain\n短い\n");
    struct Case {
        const char* name;
        std::string japanese;
        const char* english;  // nullptr: none
    };
    const Case cases[] = {
        {"a whole line", "スイッチを入れた！", "I switched it on!"},
        {"a line that breaks", "二行の\n問い", "Two\nlines"},
        {"the escape itself is not the line", "二行の\\n問い", nullptr},
        {"part of a line", "スイッチ", nullptr},
        {"a row without English", "空", nullptr},
        {"an unknown line", "未知", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is the line after its escape has become a real line break, so the text as
        // written in the table does not match.
        const std::string* english = TextItems::EnglishFor(c.japanese);
        if (c.english) {
            ASSERT_NE(english, nullptr);
            EXPECT_EQ(*english, c.english);
        } else {
            EXPECT_EQ(english, nullptr);
        }
    }
    // ForPlayer answers a reference, which can be to its own argument. The strings are named so
    // that they outlive the result; a temporary would be gone once the statement ends.
    const std::string line = "スイッチを入れた！";
    const std::string other = "You unlocked safe.";
    EXPECT_EQ(TextItems::ForPlayer(line, true), "I switched it on!");
    EXPECT_EQ(TextItems::ForPlayer(line, false), line);
    // The same address shows that the caller's string comes back without a copy.
    EXPECT_EQ(&TextItems::ForPlayer(other, true), &other);  // not a fixed line: shown as it is
    // The first row of a line counts; a repeated line and a short row are logged and skipped.
    EXPECT_EQ(TextItems::textItems.size(), 3u);
    EXPECT_EQ(log.Joined(),
              "ContentTables: [texts] row 4 the line \"スイッチを入れた！\" is given again; row skipped\n"
              "ContentTables: [texts] row 5 has 1 cells, needs 2; row skipped\n");
}

TEST_F(ContentTables, EnglishStoryPagesTakeTheEnglishColumn) {
    StoryItems::Load("story001\t1\t一\tOne\nstory001\t2\t二\t\n", "tutorial001\t1\t遊\tPlay\n");
    // The third argument selects the English column. The choice is made row by row, so one
    // untranslated line does not turn the whole story back to Japanese.
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story001", true, true)),
              (std::vector<Lines>{{"One"}, {"二"}, {"Play"}}));  // a row without English keeps its line
    // Without the third argument the Japanese column is used, for the tutorial rows as well.
    EXPECT_EQ(PageLines(StoryItems::GetStoryListFromId("story001", true)), (std::vector<Lines>{{"一"}, {"二"}, {"遊"}}));
}

}  // namespace
}  // namespace kuroha
