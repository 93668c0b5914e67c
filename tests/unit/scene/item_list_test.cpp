// The inventory and the item list: counts, the full list, the slots' icons and backgrounds, the
// selection's three states, the held-up item's flags, paging and the arrows.
#include <gtest/gtest.h>

#include "platform/particle_emitter.h"
#include "scene/item_list_components.h"
#include "unit/scene/play_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::PlaySceneTest;
using Held = std::vector<std::pair<std::string, int>>;

class ItemListTest : public PlaySceneTest {};

TEST_F(ItemListTest, ASecondPieceRaisesTheCountInItsSlotAndStillShowsTheNewItem) {
    GameManager* game = EnterPlay();
    ASSERT_TRUE(game->AddKeyItem("item001", false, false));
    // With the first item's popup put away, the popup found at the back below can only come from
    // the second piece.
    ClosePopups(game);
    ASSERT_TRUE(game->AddKeyItem("item001", false, false));
    // Both pieces share one record with a count of 2, so the next slot stays empty.
    EXPECT_EQ(Inventory(game), (Held{{"item001", 2}}));
    EXPECT_EQ(SlotIcon(0), "kuroha_item001");
    EXPECT_EQ(SlotCount(0), "2");
    EXPECT_EQ(SlotIcon(1), "<empty>");
    ASSERT_FALSE(Inside(game).popup.popupItems.empty());
    EXPECT_TRUE(Inside(game).popup.popupItems.back().getNewItemFlag);
    // A slot with an item has a different background from an empty one: slot 0 holds item001 and
    // slot 1 holds nothing.
    EXPECT_EQ(Find("UI/HeaderArea/ScrollView/Viewport/Content/Slot00/BackgroundImage")->GetComponent<engine::Image>()->SpriteName(),
              "bg_item02");
    EXPECT_EQ(Find("UI/HeaderArea/ScrollView/Viewport/Content/Slot01/BackgroundImage")->GetComponent<engine::Image>()->SpriteName(),
              "bg_item01");
}

TEST_F(ItemListTest, UsingPiecesEmptiesTheCountThenTheSlotAndLogsEachUse) {
    GameManager* game = EnterPlay();
    // Four pieces make three records, because the two item001 pieces share the first slot with a
    // count of 2.
    for (const char* id : {"item001", "item001", "item002", "item003"}) ASSERT_TRUE(game->AddKeyItem(id, false, false));
    ASSERT_TRUE(game->RemoveKeyItem("item001"));
    // One piece is left after the first use, and a count of one is shown as no number at all. The
    // record goes only with the second use.
    EXPECT_EQ(SlotCount(0), "");
    ASSERT_TRUE(game->RemoveKeyItem("item001"));
    EXPECT_EQ(Inventory(game), (Held{{"item002", 1}, {"item003", 1}}));
    EXPECT_EQ(SlotIcon(0), "kuroha_item002") << "the later items move one slot to the left";
    EXPECT_EQ(SlotIcon(2), "<empty>");
    EXPECT_EQ(Inside(game).saveData->logDatas.back().logText, "『鍵』を消費");
    EXPECT_EQ(Inside(game).saveData->logDatas.back().logType, 5);
    // Taken after both successful uses, so any growth from here on would come from the refused
    // ones.
    const std::size_t logged = Inside(game).saveData->logDatas.size();
    EXPECT_FALSE(game->RemoveKeyItem("item001")) << "not held any more";
    EXPECT_FALSE(game->RemoveKeyItem(""));
    EXPECT_EQ(Inside(game).saveData->logDatas.size(), logged) << "a refused use logs nothing";
}

TEST_F(ItemListTest, AFullListRefusesANewKindButTakesMoreOfAHeldOne) {
    GameManager* game = EnterPlay();
    // The records go straight into the save with the ids item910 to item929, all different, so
    // each takes a slot of its own and the twenty slots are full.
    for (int i = 0; i < GameManager::kItemSlotCount; ++i) {
        Inside(game).saveData->itemDatas.push_back(kuroha::KeyItem{"item9" + std::to_string(10 + i), "item001", "", "", "", "", 1, {}, {}});
    }
    // Giving the last record the id item001 makes that kind a held one, while item002 stays new to
    // the list.
    Inside(game).saveData->itemDatas.back().keyId = "item001";
    // Records pushed into the save bypass AddKeyItem, so the list has to be redrawn by hand to
    // match them.
    game->RefreshItemListDisplay(true, false, nullptr);
    EXPECT_FALSE(game->AddKeyItem("item002", false, false));
    EXPECT_EQ(Inside(game).saveData->itemDatas.size(), 20u);
    EXPECT_EQ(game->HeldItemIndex("item002"), -1);
    // Another piece of a held kind raises its count and needs no free slot, which is why a full
    // list still accepts it.
    EXPECT_TRUE(game->AddKeyItem("item001", false, false));
}

TEST_F(ItemListTest, ATakenItemStaysInTheRoomWhenTheListIsFull) {
    GameManager* game = EnterPlay();
    for (int i = 0; i < GameManager::kItemSlotCount; ++i) {
        // None of these ids is item001, so the item lying in the room would need a slot of its
        // own.
        Inside(game).saveData->itemDatas.push_back(kuroha::KeyItem{"item9" + std::to_string(10 + i), "x", "", "", "", "", 1, {}, {}});
    }
    game->RefreshItemListDisplay(true, false, nullptr);
    engine::Node* spot = AddSpot(RoomView(), "Spot", {scene_test::Event(kuroha::EventType::GET_ITEM, "item001")}, {1, 0.5f},
                                 "kuroha_item001");
    // The touch lands on the same world point the spot was placed at.
    TouchWorld({1, 0.5f});
    EXPECT_TRUE(spot->FindChild("Object")->IsActiveSelf());
    // The flag's name contains the spot's name, its Object child and the sprite passed to AddSpot,
    // so it has to change along with them. It must stay unset, or the item would count as taken
    // without being in the inventory.
    EXPECT_FALSE(game->GetFlag("bg_game01_01 Spot Object kuroha_item001"));
}

TEST_F(ItemListTest, TouchesOnASlotSelectOpenAndClose) {
    GameManager* game = EnterPlay();
    game->AddKeyItem("item001", false, false);
    game->AddKeyItem("item002", false, false);
    ClosePopups(game);
    struct Step {
        const char* name;
        int slot;
        const char* selected;  // "none" when nothing is selected
        bool chained;
        bool dialogOpen;
        std::vector<bool> frames;  // slots 0 and 1
    };
    // The steps run on one game and each starts from the state the last one left, so their order
    // matters. Slot 0 goes through selected, opened and cleared, then the selection moves to slot
    // 1. Slot 7 is empty with two items held, so item002 stays selected.
    const Step steps[] = {
        {"first touch selects", 0, "item001", false, false, {true, false}},
        {"second touch opens the item", 0, "item001", true, true, {true, false}},
        {"third touch closes it and clears the selection", 0, "none", false, false, {false, false}},
        {"a touch selects again", 0, "item001", false, false, {true, false}},
        {"a touch on another slot moves the selection", 1, "item002", false, false, {false, true}},
        {"a touch past the last item does nothing", 7, "item002", false, false, {false, true}},
    };
    // Adding the items may log, so the size is taken after that and covers the touches alone.
    const std::size_t logged = Inside(game).saveData->logDatas.size();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        game->TouchItemInList(step.slot);
        const auto& selected = Inside(game).inventory.currentSelectedItem;
        // The record is read only when the flag is set and the optional holds a value. Otherwise
        // the result is "none", so an empty selection is never dereferenced.
        EXPECT_EQ(Inside(game).inventory.selectedItemFlag && selected ? selected->keyId : std::string("none"), step.selected);
        EXPECT_EQ(Inside(game).inventory.chainSelectedItemFlag, step.chained);
        EXPECT_EQ(IsActive("PopupCanvas/PopupDialog1"), step.dialogOpen);
        EXPECT_EQ((std::vector<bool>{FrameShown(0), FrameShown(1)}), step.frames);
    }
    EXPECT_EQ(Inside(game).saveData->logDatas.size(), logged) << "selecting and opening an item log nothing";
}

TEST_F(ItemListTest, HoldingUpTheLampTurnsItsFlagsOnAndAnyOtherOutcomeOff) {
    GameManager* game = EnterPlay();
    // The two flags are opposites: with no lamp held up, ke025S is the one that is set.
    ASSERT_TRUE(game->GetFlag("ke025S"));
    game->AddKeyItem("item021", false, false);
    game->AddKeyItem("item001", false, false);
    ClosePopups(game);
    struct Step {
        int slot;
        bool ke025;
    };
    // Slot 0 is the lamp. Selecting it turns ke025 on, opening it keeps it on, and the third touch
    // clears the selection and turns it off. The fourth selects the lamp again, and the fifth
    // moves to item001, which turns the flag off once more.
    const Step steps[] = {{0, true}, {0, true}, {0, false}, {0, true}, {1, false}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i + 1));
        game->TouchItemInList(steps[i].slot);
        EXPECT_EQ(game->GetFlag("ke025"), steps[i].ke025);
        EXPECT_EQ(game->GetFlag("ke025S"), !steps[i].ke025);
    }
}

TEST_F(ItemListTest, TouchingTheListWhileAMonologueIsShownDoesNothing) {
    GameManager* game = EnterPlay();
    game->AddKeyItem("item001", false, false);
    ClosePopups(game);
    // Type 4 is shown as a monologue, which blocks the list. The next test uses type 0, which does
    // not.
    game->CreateAndOpenMessages(4, {"考え"});
    game->TouchItemInList(0);
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
    EXPECT_EQ(ShownMessage(), "考え");
}

TEST_F(ItemListTest, APlainMessageIsPutAwayByATouchOnTheList) {
    GameManager* game = EnterPlay();
    game->AddKeyItem("item001", false, false);
    ClosePopups(game);
    game->CreateAndOpenMessages(0, {"机がある"});
    game->TouchItemInList(0);
    // The one touch does both jobs: it puts the message away and selects the item, so the player
    // need not touch twice.
    EXPECT_TRUE(Inside(game).inventory.selectedItemFlag);
    EXPECT_EQ(ShownMessage(), "<none>");
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
}

TEST_F(ItemListTest, TheSlotButtonAndTheContentClickTouchTheirSlot) {
    GameManager* game = EnterPlay();
    game->AddKeyItem("item001", false, false);
    game->AddKeyItem("item002", false, false);
    ClosePopups(game);
    // The button on a slot passes on its own slot number, so clicking the second one selects the
    // second item.
    Slot(1)->GetComponent<kuroha::ListItemButton>()->OnClick();
    EXPECT_EQ(Inside(game).inventory.currentSelectedItem->keyId, "item002");
    auto* clickable = Find("UI/HeaderArea/ScrollView/Viewport/Content")->GetComponent<kuroha::ClickableContent>();
    EXPECT_FLOAT_EQ(clickable->pageWidth, 104.0f);
    // Positions are measured from the content's left edge, and each slot is 104 wide. An offset of
    // 10 falls in slot 0, and 3 * 104 + 50 = 362 falls in slot 3. One unit left of the edge, or
    // just past the twentieth slot at 2080, gives -1.
    const float left = Find("UI/HeaderArea/ScrollView/Viewport/Content")->LocalRect().x;
    EXPECT_EQ(clickable->SlotIndexAt(left + 10.0f), 0);
    EXPECT_EQ(clickable->SlotIndexAt(left + 104.0f * 3 + 50.0f), 3);
    EXPECT_EQ(clickable->SlotIndexAt(left - 1.0f), -1);
    EXPECT_EQ(clickable->SlotIndexAt(left + 104.0f * 20 + 1.0f), -1);
}

TEST_F(ItemListTest, TheArrowsFollowTheFirstVisibleSlot) {
    GameManager* game = EnterPlay();
    struct Case {
        int position;
        float left, right;
    };
    // With twenty slots and five in view, 15 is the last possible first slot, so the right arrow
    // disappears there and the left one at 0. The sign makes no difference: -15 gives the same
    // arrows as 15, since the scroll view counts its pages in negative numbers.
    const Case cases[] = {{0, 0, 1}, {1, 1, 1}, {14, 1, 1}, {15, 1, 0}, {-15, 1, 0}, {-3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        game->OnChangedScrollByScroll(c.position);
        EXPECT_EQ(Find("UI/HeaderArea/ArrowLeft")->GetComponent<engine::Image>()->color.a, c.left);
        EXPECT_EQ(Find("UI/HeaderArea/ArrowRight")->GetComponent<engine::Image>()->color.a, c.right);
    }
}

TEST_F(ItemListTest, ANewItemBeyondTheShownSlotsScrollsTheListAndSparkles) {
    GameManager* game = EnterPlay();
    struct Case {
        const char* name;
        int first;  // first visible slot before
        int index;  // the new item's slot
        int firstAfter;
    };
    // Five slots are in view. Slot 6 is brought in as the last of them, so the first becomes 6 - 4
    // = 2. From 3 the view covers 3 to 7, so slot 5 needs no move. Slot 2 lies left of 8 and
    // becomes the first itself.
    const Case cases[] = {
        {"the seventh item at the start shows slots 2 to 6", 0, 6, 2},
        {"a slot in view leaves the list", 3, 5, 3},
        {"a slot left of the view becomes the first", 8, 2, 2},
    };
    engine::ParticleEmitter* sparkle = Find("NewItemEffect")->GetComponent<engine::ParticleEmitter>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->ScrollItemListTo(c.first);
        ASSERT_EQ(game->FirstVisibleItemSlot(), c.first);
        // The emitter keeps the bursts of earlier cases, so each case checks for one more than
        // before.
        const std::size_t bursts = sparkle->Bursts().size();
        game->AnimationForGetNewItemInItemList(c.index);
        EXPECT_EQ(game->FirstVisibleItemSlot(), c.firstAfter);
        EXPECT_EQ(sparkle->Bursts().size(), bursts + 1);
    }
}

// Using items up shortens the list from its end. A list left scrolled past its last held item would
// show only empty slots while the player still holds items off to the left.
TEST_F(ItemListTest, UsingItemsUpNeverLeavesTheListScrolledPastItsItems) {
    GameManager* game = EnterPlay();
    struct Case {
        const char* name;
        int held;        // records before
        int first;       // first visible slot before
        int removed;     // records used up from the end
        int firstAfter;  // first visible slot after
    };
    // The first slot after is the smaller of the one before and the records left minus five, but
    // not below 0. Eight less two leaves six, and 6 - 5 = 1. Ten less two leaves eight, and 8 - 5
    // = 3, so the list stays. Two or one left fit in the view from slot 0.
    const Case cases[] = {
        {"two of eight left: back to the start", 8, 3, 6, 0},
        {"six of eight left: the last one is the fifth in view", 8, 3, 2, 1},
        {"items still fill the view: the list stays", 10, 3, 2, 3},
        {"at the start already: nothing moves", 4, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own list, so the records left by the case before must go first.
        Inside(game).saveData->itemDatas.clear();
        for (int i = 0; i < c.held; ++i) {
            Inside(game).saveData->itemDatas.push_back(kuroha::KeyItem{"item9" + std::to_string(10 + i), "item001", "", "", "", "", 1, {}, {}});
        }
        game->RefreshItemListDisplay(true, false, nullptr);
        game->ScrollItemListTo(c.first);
        ASSERT_EQ(game->FirstVisibleItemSlot(), c.first);
        for (int i = 0; i < c.removed; ++i) {
            // Every record has a count of 1, so a single use removes it, and taking the back one
            // shortens the list from its end.
            ASSERT_TRUE(game->RemoveKeyItem(Inside(game).saveData->itemDatas.back().keyId));
        }
        EXPECT_EQ(game->FirstVisibleItemSlot(), c.firstAfter);
    }
}

TEST_F(ItemListTest, AnEndedDragSnapsTheListToWholeSlots) {
    GameManager* game = EnterPlay();
    auto* pages = Find("UI/HeaderArea/ScrollView")->GetComponent<kuroha::PageScrollRect>();
    ASSERT_NE(pages, nullptr);
    EXPECT_FLOAT_EQ(pages->pageWidth, 104.0f);
    engine::Node* content = Find("UI/HeaderArea/ScrollView/Viewport/Content");
    // Content moves left as the list scrolls right, so its position is negative. Here it stands at
    // -352, about 3.4 slots in, and the nearest whole slot is 3, at -312.
    content->SetAnchoredPosition({-104.0f * 3 - 40.0f, 0.0f});
    pages->SnapToPage();
    EXPECT_EQ(pages->GetCurrentPageIndex(), -3);
    EXPECT_EQ(pages->GetPageIndex(), -3);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.x, -312.0f);
    // The page index is -3, but the first visible slot is reported as a plain slot number.
    EXPECT_EQ(game->FirstVisibleItemSlot(), 3);
    EXPECT_EQ(Find("UI/HeaderArea/ArrowLeft")->GetComponent<engine::Image>()->color.a, 1.0f);
}

TEST_F(ItemListTest, TheWholeListIsRedrawnFromTheSavedInventory) {
    kuroha::SaveData data;
    for (const std::string& flag : scene_test::kFirstStartFlags) data.gameBoolDatas.AddOrReplace(flag, true);
    // The stored texts differ on purpose from those of the items table, so the icon check can tell
    // which of the two the list is drawn from.
    data.itemDatas.push_back(kuroha::KeyItem{"item002", "old", "古", "Old", "", "", 3, {}, {}});
    data.saved = true;
    WriteSave(data);
    // The scene is only opened, with no click on the title view, so the list must already be
    // filled from the save when the scene starts.
    GameManager* game = OpenScene();
    EXPECT_EQ(Inventory(game), (Held{{"item002", 3}}));
    EXPECT_EQ(SlotIcon(0), "kuroha_item002") << "the icon follows the current items table";
    EXPECT_EQ(SlotCount(0), "3");
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
}

}  // namespace

namespace {

// While a puzzle is open the list takes no touch: no selection, no frame, no item view.
TEST_F(ItemListTest, TouchingTheListWhileAPuzzleIsOpenDoesNothing) {
    GameManager* game = EnterPlay();
    game->AddKeyItem("item001", false, false);
    ClosePopups(game);
    // The dialog is switched on directly, without starting a real puzzle: its being active is
    // enough to block the list.
    Find("PopupCanvas/PopupDialog3")->SetActive(true);
    game->TouchItemInList(0);
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
    // With nothing selected the index is -1, so slot 0 cannot be mistaken for a selection.
    EXPECT_EQ(Inside(game).inventory.selectedItemIndex, -1);
    EXPECT_FALSE(Find("PopupCanvas/PopupDialog1")->IsActiveSelf());
}

}  // namespace

namespace {

// Clearing the list's selection hides every slot's frame and forgets the selection, chain and all.
TEST_F(ItemListTest, ResettingTheSelectionHidesEveryFrame) {
    GameManager* game = EnterPlay();
    for (const char* item : {"item001", "item002", "item003"}) game->AddKeyItem(item, false, false);
    ClosePopups(game);
    game->TouchItemInList(2);
    game->TouchItemInList(2);  // chained: the item is open
    // The open item is closed before another slot is touched, so that the next touch makes a fresh
    // selection.
    game->ButtonClickForClose();
    game->TouchItemInList(1);
    // A frame must be showing before the reset, or finding them all hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(FrameShown(1));
    game->ResetSelectedStatusForItemList();
    EXPECT_EQ((std::vector<bool>{FrameShown(0), FrameShown(1), FrameShown(2)}), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Inside(game).inventory.selectedItemFlag);
    EXPECT_FALSE(Inside(game).inventory.chainSelectedItemFlag);
    EXPECT_FALSE(Inside(game).inventory.currentSelectedItem.has_value());
    // The last index goes back to 0, which is also a real slot number, so it does not tell by
    // itself whether anything is selected.
    EXPECT_EQ(Inside(game).inventory.lastSelectedItemIndex, 0);
}

}  // namespace
