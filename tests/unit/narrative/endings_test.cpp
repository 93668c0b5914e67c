// The ending rules: the choice by the two deciding items, the records (better endings include the
// worse, outside the save), the title buttons they unlock, and the ending reached through the host.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "narrative/endings.h"
#include "platform/prefs.h"

namespace {

using kuroha::Ending;
using kuroha::KeyItem;

// Makes one inventory entry with a count of 1 for each id, in the given order. Repeated ids stay
// separate entries, which the counting tests depend on.
std::vector<KeyItem> Items(std::initializer_list<const char*> ids) {
    std::vector<KeyItem> items;
    for (const char* id : ids) {
        KeyItem item;
        item.keyId = id;
        item.keyCount = 1;
        items.push_back(item);
    }
    return items;
}

// Two entries of item040 or item041 give the true ending, one gives the normal ending and none the
// bad one. Order and other items do not matter, and neighbouring ids such as item039 and item042
// must not be counted.
TEST(EndingChoice, CountsTheTwoDecidingItemsUpToTwo) {
    const struct {
        std::vector<KeyItem> inventory;
        Ending ending;
        const char* story;
        const char* picture;
    } cases[] = {
        {Items({"item001", "item040", "item041"}), Ending::True, "story002", "bg_ending02"},
        {Items({"item041", "item040"}), Ending::True, "story002", "bg_ending02"},
        {Items({"item040"}), Ending::Normal, "story003", "bg_ending03"},
        {Items({"item002", "item041", "item003"}), Ending::Normal, "story003", "bg_ending03"},
        {Items({}), Ending::Bad, "story004", "bg_ending04"},
        {Items({"item039", "item042", "item004"}), Ending::Bad, "story004", "bg_ending04"},
        // Two entries of one deciding item count as two (inventory entries are counted, not kinds).
        {Items({"item040", "item040"}), Ending::True, "story002", "bg_ending02"},
        {Items({"item040", "item040", "item041", "item041"}), Ending::True, "story002", "bg_ending02"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kuroha::ChooseEnding(c.inventory), c.ending);
        // The choice and the lookup are checked together, so a story or picture attached to the
        // wrong ending fails here too.
        const kuroha::EndingInfo& info = kuroha::EndingInfoFor(c.ending);
        EXPECT_STREQ(info.storyId, c.story);
        EXPECT_STREQ(info.pictureId, c.picture);
    }
    // A held count above one is one entry, not two.
    std::vector<KeyItem> counted = Items({"item040"});
    counted[0].keyCount = 3;
    EXPECT_EQ(kuroha::ChooseEnding(counted), Ending::Normal);
    // Three deciding entries still count as 2, the upper limit.
    EXPECT_EQ(kuroha::CountDecidingItems(Items({"item040", "item041", "item040"})), 2);
}

// The keys run from best to worst: CLR1 is the true ending, CLR2 the normal and CLR3 the bad one.
// Recording story003, for example, sets CLR2 and CLR3 but leaves CLR1 reading 0. The common key is
// set by every ending.
TEST(EndingRecords, EachEndingSetsItsKeyAndTheWorseOnes) {
    const struct {
        const char* story;
        bool clr1, clr2, clr3;
        std::vector<Ending> buttons;
    } cases[] = {
        {"story002", true, true, true, {Ending::True, Ending::Normal, Ending::Bad}},
        {"story003", false, true, true, {Ending::Normal, Ending::Bad}},
        {"story004", false, false, true, {Ending::Bad}},
    };
    for (const auto& c : cases) {
        // Fresh records for each case, since recorded endings add up and would leak into the next
        // one.
        engine::Prefs prefs;
        EXPECT_TRUE(kuroha::UnlockedEndingButtons(prefs).empty());
        ASSERT_TRUE(kuroha::RecordEnding(prefs, c.story));
        EXPECT_EQ(prefs.GetInt("kurohaCLR1"), c.clr1 ? 1 : 0) << c.story;
        EXPECT_EQ(prefs.GetInt("kurohaCLR2"), c.clr2 ? 1 : 0) << c.story;
        EXPECT_EQ(prefs.GetInt("kurohaCLR3"), c.clr3 ? 1 : 0) << c.story;
        EXPECT_EQ(prefs.GetInt("kurohaCLR"), 1) << c.story;
        // The order counts as well: buttons are listed from the best ending to the worst.
        EXPECT_EQ(kuroha::UnlockedEndingButtons(prefs), c.buttons) << c.story;
    }
}

TEST(EndingRecords, OnlyGrowAndNeedTheCommonKey) {
    engine::Prefs prefs;
    // story001 is not an ending, so it is refused and not even the common key is written.
    EXPECT_FALSE(kuroha::RecordEnding(prefs, "story001"));
    EXPECT_FALSE(prefs.HasKey("kurohaCLR"));
    kuroha::RecordEnding(prefs, "story002");
    kuroha::RecordEnding(prefs, "story004");  // a worse ending later takes nothing away
    EXPECT_TRUE(kuroha::IsEndingRecorded(prefs, Ending::True));
    // Without "kurohaCLR" reading 1 no button changes, and a key counts only when it reads 1.
    prefs.SetInt("kurohaCLR", 2);
    EXPECT_TRUE(kuroha::UnlockedEndingButtons(prefs).empty());
    prefs.SetInt("kurohaCLR", 1);
    // The text "1" replaces the number 1 under the same key and does not read as the integer 1.
    // That drops the true ending's button while the other two stay.
    prefs.SetString("kurohaCLR1", "1");
    EXPECT_FALSE(kuroha::IsEndingRecorded(prefs, Ending::True));
    EXPECT_EQ(kuroha::UnlockedEndingButtons(prefs), (std::vector<Ending>{Ending::Normal, Ending::Bad}));
}

// Stands in for the game: it serves a fixed inventory and notes the story ids it is asked to open.
// The one flag that can read true is "keed1", so GoEnding must ask for exactly that key to be
// stopped.
class FakeEndingHost final : public kuroha::EndingHost {
public:
    bool never = false;
    std::vector<KeyItem> items;
    std::vector<std::string> opened;
    bool ReadFlag(const std::string& key) override { return key == "keed1" && never; }
    std::vector<KeyItem> HeldItems() override { return items; }
    void OpenEndingStory(const kuroha::EndingInfo& ending) override { opened.push_back(ending.storyId); }
};

TEST(GoEnding, OpensTheChosenStoryUnlessTheNeverFlagIsSet) {
    FakeEndingHost host;
    // One deciding item makes this the normal ending, hence story003.
    host.items = Items({"item041"});
    ASSERT_NE(kuroha::GoEnding(host), nullptr);
    EXPECT_EQ(host.opened, (std::vector<std::string>{"story003"}));
    host.never = true;
    EXPECT_EQ(kuroha::GoEnding(host), nullptr);
    // Still the one entry from the first call: with the flag set GoEnding returns null and opens
    // nothing.
    EXPECT_EQ(host.opened.size(), 1u);
}

}  // namespace
