// The shipped table sources read through the game's own table classes: the checks of the packer
// say a table is well formed, these say it holds what the game starts from.
#include <string>

#include <gtest/gtest.h>

#include "data/content_tables.h"
#include "packer/table_check.h"
#include "platform/file_io.h"

namespace kuroha::packer {
namespace {

std::string ReadSource(const std::string& relative) {
    std::optional<std::string> text = engine::ReadFile(std::string(KUROHA_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(text) << relative;
    return text.value_or("");
}

TEST(ContentSourcesTest, EveryShippedTablePassesThePackerChecks) {
    struct Case {
        const char* table;
        const char* file;
    };
    const Case cases[] = {
        {"rooms", "content/tables/rooms.tsv"},       {"items", "content/tables/items.tsv"},
        {"objects", "content/tables/objects.tsv"},   {"gimmicks", "content/tables/gimmicks.tsv"},
        {"hints", "content/tables/hints.tsv"},       {"spares", "content/tables/spares.tsv"},
        {"stories", "content/tables/stories.tsv"},   {"tutorial", "resources/Text/tutorial.txt"},
        {"texts", "content/tables/texts.tsv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(CheckTable(c.table, ReadSource(c.file)), std::nullopt);
    }
}

// The game starts in the first room row and walks the graph by the row's ids.
TEST(ContentSourcesTest, RoomsStartInTheSideChamberAndHoldTheThirteenViews) {
    RoomItems::Load(ReadSource("content/tables/rooms.tsv"));
    ASSERT_EQ(RoomItems::roomItems.size(), 13u);
    const RoomItem* first = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId("bg_game01_01"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, RoomItems::GetRoomItemAtIndex(0));
    EXPECT_EQ(first->backRoomId, "bg_game01_02");
    EXPECT_EQ(first->roomNameJP, "脇の間");
    int subRooms = 0;
    for (const RoomItem& room : RoomItems::roomItems) subRooms += room.subRoomFlag ? 1 : 0;
    EXPECT_EQ(subRooms, 2);  // the ossuary and the storeroom
    RoomItems::roomItems.clear();
}

// A first play shows the opening's seven pages followed by the tutorial's three.
TEST(ContentSourcesTest, OpeningIsFollowedByTheTutorialOnTheFirstPlay) {
    StoryItems::Load(ReadSource("content/tables/stories.tsv"), ReadSource("resources/Text/tutorial.txt"));
    // The opening and the three endings, then the tutorial.
    EXPECT_EQ(StoryItems::storyItems.size(), 23u + 24u + 21u + 21u + 11u);
    for (const char* ending : {"story002", "story003", "story004"}) {
        SCOPED_TRACE(ending);
        EXPECT_EQ(StoryItems::GetStoryListFromId(ending, true).size(), 7u) << "the tutorial follows the opening only";
    }
    std::vector<ScenarioList> opening = StoryItems::GetStoryListFromId("story001", false);
    std::vector<ScenarioList> firstPlay = StoryItems::GetStoryListFromId("story001", true);
    ASSERT_EQ(opening.size(), 7u);
    ASSERT_EQ(firstPlay.size(), 10u);
    ASSERT_FALSE(firstPlay.front().List.empty());
    ASSERT_FALSE(firstPlay.back().List.empty());
    EXPECT_EQ(firstPlay.front().List.front(), "線香の匂いで、目が覚めた。");
    EXPECT_EQ(firstPlay.back().List.back(), "どうぞ、ごゆっくり。");
    StoryItems::storyItems.clear();
}

}  // namespace
}  // namespace kuroha::packer
