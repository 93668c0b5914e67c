// Building hint rows from a small table in the game's format: titles by language, which entries
// have buttons and locks, the centred single answer, and the detail text's line breaks.
#include <string>

#include <gtest/gtest.h>

#include "data/content_tables.h"
#include "narrative/hint_rows.h"

namespace {

// hintId, titles, hint texts, answer texts (JP/EN pairs).
constexpr const char* kFixtureTable =
    "hint001\t目覚め\tWaking\t足を見る\tLook at the feet\t鍵\tThe key\n"
    "hint002\t扉\t\t\t\t押す\\n引く\tPush\\nthen pull\n"
    "hint003\t棚\tShelf\t上を見る\tLook up\t\t\n";

class HintRowsTest : public ::testing::Test {
protected:
    void SetUp() override { kuroha::HintItems::Load(kFixtureTable); }
    void TearDown() override { kuroha::HintItems::hintItems.clear(); }
};

TEST_F(HintRowsTest, RowsFollowTheTableAndTheLanguage) {
    ASSERT_EQ(kuroha::HintItems::hintItems.size(), 3u);
    const struct {
        int row;
        bool japanese;
        const char* title;
        bool hintButton, hintLock, answerButton, answerLock, centred;
    } cases[] = {
        {0, true, "目覚め", true, true, true, true, false},
        {0, false, "Waking", true, true, true, true, false},
        // An empty English title falls back to the Japanese one; an empty hint text leaves only
        // the answer, centred.
        {1, false, "扉", false, false, true, true, true},
        {2, true, "棚", true, true, false, false, false},
    };
    for (const auto& c : cases) {
        const kuroha::HintRowLayout row =
            kuroha::DescribeHintRow(kuroha::HintItems::hintItems[static_cast<std::size_t>(c.row)], c.japanese);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.hintButtonShown, c.hintButton) << c.row;
        EXPECT_EQ(row.hintLockDrawn, c.hintLock) << c.row;
        EXPECT_EQ(row.answerButtonShown, c.answerButton) << c.row;
        EXPECT_EQ(row.answerLockDrawn, c.answerLock) << c.row;
        EXPECT_EQ(row.answerCentred, c.centred) << c.row;
    }
}

TEST_F(HintRowsTest, UnlockedEntriesDrawNoLock) {
    kuroha::HintItem hint = kuroha::HintItems::hintItems[0];
    hint.unlockAnswer = true;
    const kuroha::HintRowLayout row = kuroha::DescribeHintRow(hint, true);
    EXPECT_TRUE(row.hintLockDrawn);
    EXPECT_FALSE(row.answerLockDrawn);
    EXPECT_TRUE(row.answerButtonShown);
}

TEST_F(HintRowsTest, DetailTextTurnsBackslashNIntoLineFeeds) {
    const kuroha::HintItem& hint = kuroha::HintItems::hintItems[1];
    EXPECT_EQ(kuroha::HintDetailText(hint, true, true), "押す\n引く");
    EXPECT_EQ(kuroha::HintDetailText(hint, true, false), "Push\nthen pull");
    EXPECT_EQ(kuroha::HintDetailText(kuroha::HintItems::hintItems[0], false, false), "Look at the feet");
}

}  // namespace
