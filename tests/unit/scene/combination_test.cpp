// Working on items in the item dialog: combining, changing and taking apart, with their logs,
// their refusals, and the full list refused before anything is used up.
#include <gtest/gtest.h>

#include "unit/scene/play_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::PlaySceneTest;
using Held = std::vector<std::pair<std::string, int>>;

// Recipes of play_items.tsv: cord (002) + stick (003) = rod (004); stick + stick + key = spear (005);
// the box (006) holds a key and a cord.
class CombinationTest : public PlaySceneTest {
protected:
    // Items go in through AddKeyItem, so an id given twice ends up as one slot with a count of 2,
    // and different ids take slots in the order given, which the slot numbers in the tests rely
    // on. A refused pickup is reported but does not stop the test. Closing the popups leaves the
    // way free for the item the test opens.
    GameManager* Holding(const std::vector<std::string>& ids) {
        GameManager* game = EnterPlay();
        for (const std::string& id : ids) EXPECT_TRUE(game->AddKeyItem(id, false, false)) << id;
        ClosePopups(game);
        return game;
    }
    // The item at slot open is opened in the dialog (two touches); then slot select is selected.
    void OpenAndSelect(GameManager* game, int open, int select) {
        // The first touch selects the slot and the second opens it, so both must hit the same
        // slot. A failed ASSERT in here returns from this helper, not from the test that called
        // it.
        game->TouchItemInList(open);
        game->TouchItemInList(open);
        ASSERT_TRUE(IsActive("PopupCanvas/PopupDialog1"));
        game->TouchItemInList(select);
        ASSERT_TRUE(Inside(game).inventory.selectedItemFlag);
    }
    // Texts come in stored order with the newest last, so the tests read them from the end and do
    // not depend on what was logged before.
    std::vector<std::string> LogTexts(GameManager* game) {
        std::vector<std::string> texts;
        for (const kuroha::LogItem& entry : Inside(game).saveData->logDatas) texts.push_back(entry.logText);
        return texts;
    }
};

// The cord in slot 0 is opened and the stick in slot 1 selected. Each is held once, so both slots
// empty and the rod is the one item left; the selection is cleared with them.
TEST_F(CombinationTest, TheOpenItemAndTheSelectedOneMakeTheirProduct) {
    GameManager* game = Holding({"item002", "item003"});
    OpenAndSelect(game, 0, 1);
    ASSERT_TRUE(game->CheckAndSynthesizeItemInPopupDialog1());
    EXPECT_EQ(Inventory(game), (Held{{"item004", 1}}));
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
    EXPECT_EQ(ShownMessage(), "『釣り竿』を手に入れた");
    EXPECT_TRUE(Inside(game).popup.popupItems.back().synthItemFlag);
    const std::vector<std::string> log = LogTexts(game);
    // Guards the end - 3 below: with fewer entries that iterator would lie before the start of the
    // vector.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(log.end() - 3, log.end())),
              (std::vector<std::string>{"『紐』を消費", "『棒』を消費", "『釣り竿』を手に入れた"}));
}

TEST_F(CombinationTest, APieceHeldTwiceLeavesOneWithAnEmptyCount) {
    // The stick (slot 1, count 2) is opened and the cord (slot 0, count 1) selected. One of each
    // is used: the cord's slot goes, the stick moves up to slot 0 with a count of 1, and the rod
    // follows it. A count of 1 is shown as an empty label.
    GameManager* game = Holding({"item002", "item003", "item003"});
    OpenAndSelect(game, 1, 0);
    ASSERT_TRUE(game->CheckAndSynthesizeItemInPopupDialog1());
    EXPECT_EQ(Inventory(game), (Held{{"item003", 1}, {"item004", 1}}));
    EXPECT_EQ(SlotCount(0), "");
}

TEST_F(CombinationTest, AProductNeedingAThirdMaterialTakesTheTwoAlone) {
    // The spear lists stick, stick and key: two sticks are enough.
    GameManager* game = Holding({"item003", "item003"});
    // Both sticks share slot 0, so the open item and the selected one are the same entry, with the
    // count of 2 that combining an item with itself needs.
    game->TouchItemInList(0);
    game->TouchItemInList(0);
    Inside(game).inventory.selectedItemFlag = true;
    Inside(game).inventory.currentSelectedItem = Inside(game).saveData->itemDatas[0];
    // A stick also goes into the rod, so its product list is cut down to the spear. The selection
    // is a copy taken before this change and would keep the old list, so it is given the new one
    // too, as is the item in the dialog.
    Inside(game).saveData->itemDatas[0].keySynthesisItemIdList = std::vector<std::string>{"item005"};
    Inside(game).popup.currentItemInPopup->keySynthesisItemIdList = std::vector<std::string>{"item005"};
    Inside(game).inventory.currentSelectedItem->keySynthesisItemIdList = std::vector<std::string>{"item005"};
    ASSERT_TRUE(game->CheckAndSynthesizeItemInPopupDialog1());
    EXPECT_EQ(Inventory(game), (Held{{"item005", 1}}));
}

TEST_F(CombinationTest, CombiningIsRefusedWithoutAnyChange) {
    struct Case {
        const char* name;
        std::vector<std::string> held;
        int open, select;
    };
    // In the second case slot 0 is both opened and selected with a count of 1, one short of what
    // combining the stick with itself takes.
    const Case cases[] = {
        {"no recipe takes both", {"item002", "item001"}, 0, 1},
        {"an item with itself needs two pieces", {"item003", "item002"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* game = Holding(c.held);
        game->TouchItemInList(c.open);
        game->TouchItemInList(c.open);
        if (c.select != c.open) game->TouchItemInList(c.select);
        // The selection is written straight into the state, so the operation finds a selected item
        // in both cases, even where no separate touch chose one.
        Inside(game).inventory.selectedItemFlag = true;
        Inside(game).inventory.currentSelectedItem = Inside(game).saveData->itemDatas[static_cast<std::size_t>(c.select)];
        const Held before = Inventory(game);
        // The log is compared as well, since a refusal must not leave a line saying that a
        // still-held item was used up.
        const std::size_t logged = Inside(game).saveData->logDatas.size();
        EXPECT_FALSE(game->CheckAndSynthesizeItemInPopupDialog1());
        EXPECT_EQ(Inventory(game), before);
        EXPECT_EQ(Inside(game).saveData->logDatas.size(), logged);
    }
}

TEST_F(CombinationTest, AFullListRefusesEveryWorkThatWouldLoseAnItem) {
    // Seventeen fillers held twice each keep their slots whatever is used.
    GameManager* game = Holding({"item003", "item015", "item006"});
    // Three real items and 17 fillers make 20 slots. Adding 10 to i gives the distinct ids item910
    // to item926, so no two fillers share an id.
    for (int i = 0; i < GameManager::kItemSlotCount - 3; ++i) {
        Inside(game).saveData->itemDatas.push_back(kuroha::KeyItem{"item9" + std::to_string(10 + i), "x", "", "", "", "", 2, {}, {}});
    }
    // The fillers went directly into the save data, past AddKeyItem, so the list display has to be
    // brought up to date before slots are touched.
    game->RefreshItemListDisplay(true, false, nullptr);
    const Held before = Inventory(game);
    // Taking the box apart frees one slot but its key and cord need two.
    game->TouchItemInList(2);
    game->TouchItemInList(2);
    // Taking the box apart would need 20 - 1 + 2 = 21 slots. The refusal has to come before the
    // box is used up, or one of its contents would have no place.
    EXPECT_FALSE(game->CheckAndDisassembleItemInPopupDialog1(""));
    EXPECT_EQ(Inventory(game), before);
    EXPECT_TRUE(IsActive("PopupCanvas/PopupDialog1")) << "nothing was closed either";
    // Changing the urn into the empty box frees the urn's slot, so it goes through.
    game->TouchItemInList(1);
    game->TouchItemInList(1);
    // Here 20 - 1 + 1 = 20, so the list stays exactly full.
    EXPECT_TRUE(game->CheckAndChangeItemInPopupDialog1("", "item007"));
    EXPECT_EQ(game->HeldItemIndex("item015"), -1);
    EXPECT_EQ(Inside(game).saveData->itemDatas.size(), 20u);
}

// Cord and stick are held twice each and 18 fillers take the other slots. Combining would use one
// of each, leaving both slots occupied with a count of 1, so the rod would need a 21st slot.
TEST_F(CombinationTest, AFullListRefusesAProductWhenNoPieceFreesASlot) {
    GameManager* game = Holding({"item002", "item002", "item003", "item003"});
    for (int i = 0; i < GameManager::kItemSlotCount - 2; ++i) {
        Inside(game).saveData->itemDatas.push_back(kuroha::KeyItem{"item9" + std::to_string(10 + i), "x", "", "", "", "", 2, {}, {}});
    }
    game->RefreshItemListDisplay(true, false, nullptr);
    const Held before = Inventory(game);
    OpenAndSelect(game, 0, 1);
    EXPECT_FALSE(game->CheckAndSynthesizeItemInPopupDialog1());
    EXPECT_EQ(Inventory(game), before);
}

TEST_F(CombinationTest, ChangingAContainerNeedsItsRequiredItemOnlyWhenOneIsNamed) {
    struct Case {
        const char* name;
        const char* required;
        int selectedSlot;  // -1: nothing selected besides the open item's own selection
        bool changed;
    };
    // Slot 0 holds the box and slot 1 the key. In the last case the key is held but the selection
    // is still on the open box: holding the required item is not enough.
    const Case cases[] = {
        {"no requirement", "", -1, true},
        {"requirement selected", "item001", 1, true},
        {"requirement not selected", "item001", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* game = Holding({"item006", "item001"});
        game->TouchItemInList(0);
        game->TouchItemInList(0);
        if (c.selectedSlot >= 0) game->TouchItemInList(c.selectedSlot);
        EXPECT_EQ(game->CheckAndChangeItemInPopupDialog1(c.required, "item007"), c.changed);
        // One of the two containers is held afterwards: the new one after a change, the old one
        // after a refusal.
        EXPECT_EQ(game->HeldItemIndex("item007") >= 0, c.changed);
        EXPECT_EQ(game->HeldItemIndex("item006") >= 0, !c.changed);
    }
}

// Just the box is opened and no requirement is passed, yet the urn goes as well without having
// been selected. Its line is the last in the log.
TEST_F(CombinationTest, ChangingIntoTheShardAlsoUsesUpTheUrn) {
    GameManager* game = Holding({"item006", "item015"});
    game->TouchItemInList(0);
    game->TouchItemInList(0);
    ASSERT_TRUE(game->CheckAndChangeItemInPopupDialog1("", "item016"));
    EXPECT_EQ(Inventory(game), (Held{{"item016", 1}}));
    const std::vector<std::string> log = LogTexts(game);
    EXPECT_EQ(log.back(), "『骨壺』を消費");
}

// The key is added before the cord and both get a new-item popup, so the cord's popup lies on top
// and its message is the one shown.
TEST_F(CombinationTest, TakingApartAddsEveryMaterialWithTheLastInFront) {
    GameManager* game = Holding({"item006"});
    game->TouchItemInList(0);
    game->TouchItemInList(0);
    ASSERT_TRUE(game->CheckAndDisassembleItemInPopupDialog1(""));
    EXPECT_EQ(Inventory(game), (Held{{"item001", 1}, {"item002", 1}}));
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
    std::size_t newItemEntries = 0;
    for (const auto& entry : Inside(game).popup.popupItems) newItemEntries += entry.getNewItemFlag ? 1 : 0;
    EXPECT_EQ(newItemEntries, 2u);
    EXPECT_EQ(ShownMessage(), "『紐』を手に入れた");
    // Two entries follow the box's line, matching its two materials. On a log shorter than three
    // the unsigned subtraction wraps and at() throws instead of reading outside the vector.
    EXPECT_EQ(LogTexts(game).at(LogTexts(game).size() - 3), "『箱』を消費");
}

TEST_F(CombinationTest, TakingApartWithARequirementNeedsThatItemOpenAndSelected) {
    struct Case {
        const char* required;
        bool selected;
        bool done;
    };
    // The box is open in all three cases. The second names the key, which is not the open item;
    // the third names the box but clears its selection. Either mismatch is enough for a refusal.
    const Case cases[] = {{"item006", true, true}, {"item001", true, false}, {"item006", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.required) + (c.selected ? " selected" : " not selected"));
        GameManager* game = Holding({"item006"});
        game->TouchItemInList(0);
        game->TouchItemInList(0);
        // Opening by two touches leaves the item selected, so the flag is cleared by hand to get a
        // box that is open but not selected.
        if (!c.selected) Inside(game).inventory.selectedItemFlag = false;
        EXPECT_EQ(game->CheckAndDisassembleItemInPopupDialog1(c.required), c.done);
        EXPECT_EQ(game->HeldItemIndex("item006") < 0, c.done);
    }
}

TEST_F(CombinationTest, TheItemViewsEventsRunFromATouchInTheDialog) {
    GameManager* game = Holding({"item002", "item003"});
    OpenAndSelect(game, 0, 1);
    engine::Node* view = Find("PopupCanvas/PopupDialog1/Container/Items/item002");
    ASSERT_NE(view, nullptr);
    // The event sits on the open cord's own view and takes the place of the direct call used in
    // the other tests. The spot and the touch below share the position (0, 1), so they have to be
    // moved together.
    AddSpot(view, "Combine", {scene_test::Event(kuroha::EventType::ITEM_SYNTHESIZE, "")}, {0.0f, 1.0f});
    TouchWorld({0.0f, 1.0f});
    EXPECT_EQ(Inventory(game), (Held{{"item004", 1}}));
}

}  // namespace
