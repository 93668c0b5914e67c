// Room navigation: layouts from the room package, the delayed main move, close-ups, the first
// room's move rule, first-visit messages, the move buttons and the position in the save.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_canvas.h"
#include "unit/scene/room_test_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha::test {
namespace {

using NavigationTest = RoomSceneTest;

// One layout carries a main view and its close-up, each with a canvas of its own, so the camera
// has to be set on both. The layout starts inactive because it is built while the old room is
// still on the screen.
TEST_F(NavigationTest, CreateRoomBuildsAnInactiveNamedLayoutUnderRoomsDrawnByTheMainCamera) {
    engine::Node* layout = game->CreateRoom("bg_game01_03");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Name(), "bg_game01_03");
    EXPECT_EQ(layout->Parent(), roomsNode);
    EXPECT_FALSE(layout->IsActiveSelf());
    for (const char* view : {"bg_game01_03", "bg_game01_03a"}) {
        SCOPED_TRACE(view);
        engine::Node* canvas = layout->Find(std::string(view) + "/Canvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->worldCamera.Get(), camera);
    }
}

TEST_F(NavigationTest, CreateRoomAnswersNothingForARoomWithoutLayout) {
    EXPECT_EQ(game->CreateRoom("bg_game09_09"), nullptr);
    // A failed build must not leave an empty node under the rooms, where it would count as a live
    // layout.
    EXPECT_TRUE(LiveLayoutNames().empty());
}

TEST_F(NavigationTest, RefreshCurrentRoomItemFallsBackToTheFirstRowForAnUnknownId) {
    rooms->RefreshCurrentRoomItem("bg_game01_02");
    EXPECT_EQ(rooms->CurrentRoomItem.roomNameEN, "Main Hall: Buddha");
    // The hall's row is current at this point, so the result shows that an unknown id leads to the
    // first row and does not simply keep the previous one.
    rooms->RefreshCurrentRoomItem("no_such_room");
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
}

// With no layout standing, the first room is chosen; with one, its node name is taken as the room
// id. Layout names and room ids must therefore stay equal.
TEST_F(NavigationTest, InitProcessTakesTheCurrentLayoutsNameOrTheFirstRoom) {
    rooms->InitProcess();
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
    StandIn("bg_game02_04");
    // The row is emptied so that the second call has to find the room from the layout and cannot
    // pass on a value that was already there.
    rooms->CurrentRoomItem = RoomItem{};
    rooms->InitProcess();
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game02_04");
}

// The fetter holds the player in the first room: the room shakes, the fetter sounds, the reason
// is shown, and nothing else changes.
TEST_F(NavigationTest, LeavingTheFirstRoomBeforeTheFetterIsOpenIsRefused) {
    engine::Node* first = StandIn("bg_game01_01");
    ASSERT_NE(first, nullptr);
    // Back is the first room's only way out and leads to the hall, the one move that ke006 guards.
    game->ButtonClickForBack();

    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_EQ(LiveLayoutNames(), std::vector<std::string>{"bg_game01_01"});
    // The shake runs on the layout and on the picture inside it, so both must carry a tween.
    EXPECT_GT(engine::CountTweens(*first), 0u);
    EXPECT_GT(engine::CountTweens(*first->Find("bg_game01_01/Canvas/Image")), 0u);
    EXPECT_EQ(VoicesOf("se_openfetters"), 1u);
    // The refusal comes before the move begins: the moving sound is not played and no second
    // layout is built.
    EXPECT_EQ(VoicesOf("se_move_main"), 0u);
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 1u);
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupType, 0);
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupCustomTextList, std::vector<std::string>{"両足が固定されているため移動できない"});

    // An accepted move switches after 0.1 seconds, so half a second is long enough to catch one
    // that was refused but still scheduled.
    RunSeconds(0.5f);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
}

TEST_F(NavigationTest, OnlyTheMoveFromTheFirstRoomToTheHallIsEverRefused) {
    struct Case {
        const char* from;
        const char* to;
        bool fetterOpen;
        bool allowed;
    };
    // The first two rows differ only in the flag, which shows that ke006 decides. The others keep
    // it down and change the rooms: the way back, another destination from the first room, and a
    // room to itself are all allowed.
    const Case cases[] = {
        {"bg_game01_01", "bg_game01_02", false, false},
        {"bg_game01_01", "bg_game01_02", true, true},
        {"bg_game01_02", "bg_game01_01", false, true},
        {"bg_game01_01", "bg_game01_03", false, true},
        {"bg_game01_03", "bg_game01_03", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // The flag is written in both directions for every case, because the second one raises it
        // and the later ones need it down.
        game->SetFlag("ke006", c.fetterOpen);
        EXPECT_EQ(game->CheckAvailableToMove(c.from, c.to), c.allowed);
    }
}

TEST_F(NavigationTest, AMainMoveSwitchesRoomsATenthOfASecondLaterWithTheButtonsHiddenMeanwhile) {
    // A handle reads null once its node is destroyed. A plain pointer could not be used for the
    // check after the switch.
    engine::Handle<engine::Node> first(StandIn("bg_game01_01"));
    game->SetFlag("ke006", true);
    game->SetFlag("keM02", true);  // no first-visit message over the buttons
    // The label is given a text first, so that the empty one seen after the click can only come
    // from the move.
    roomName->text = "Side Chamber";
    // The three values stand for left, back and right, in that order. The first room has only the
    // way back.
    ASSERT_EQ(ButtonsShown(), (std::vector<bool>{false, true, false}));

    game->ButtonClickForBack();
    EXPECT_TRUE(Inside(game).fadeAnimation);
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(roomName->text, "");
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_EQ(VoicesOf("se_move_main"), 1u);
    // The destination is built as soon as the move starts, but stays inactive; for a tenth of a
    // second both layouts exist. The current row still names the old room until the switch.
    ASSERT_EQ(LiveLayoutNames(), (std::vector<std::string>{"bg_game01_01", "bg_game01_02"}));
    engine::Node* hall = roomsNode->FindChild("bg_game01_02");
    EXPECT_FALSE(hall->IsActiveSelf());

    // A second request during the switch, by button or by a touched doorway, is ignored.
    game->ButtonClickForBack();
    game->MoveMainRoom("bg_game02_04");
    // Each accepted request would add a layout at once, so a count of 2 and not 3 shows that both
    // were dropped while fadeAnimation stood.
    EXPECT_EQ(LiveLayoutNames().size(), 2u);

    RunSeconds(0.1f);
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(rooms->CurrentParentRoom.Get(), hall);
    EXPECT_TRUE(hall->IsActiveSelf());
    EXPECT_EQ(first.Get(), nullptr) << "the room left is destroyed";
    EXPECT_EQ(LiveLayoutNames(), std::vector<std::string>{"bg_game01_02"});
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_02");
    // After a main move the two rows are equal. They part only when a close-up opens, as the
    // close-up test below shows.
    EXPECT_EQ(rooms->LastRoomItem, rooms->CurrentRoomItem);
    EXPECT_EQ(roomName->text, "Main Hall: Buddha");
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(VoicesOf("se_move_main"), 1u);
}

// Here the current row names the hall but no layout stands, so there is nothing to destroy at the
// switch. The move must still build the destination and make it active.
TEST_F(NavigationTest, AMoveWithNoRoomShownBuildsTheDestination) {
    rooms->RefreshCurrentRoomItem("bg_game01_02");
    // Marks the room's first visit as done. Its messages would otherwise cover the screen, and the
    // move buttons are not refreshed under a message.
    game->SetFlag("keM03", true);
    game->MoveMainRoom("bg_game01_03");
    RunSeconds(0.1f);
    ASSERT_NE(rooms->CurrentParentRoom.Get(), nullptr);
    EXPECT_EQ(rooms->CurrentParentRoom->Name(), "bg_game01_03");
    EXPECT_TRUE(rooms->CurrentParentRoom->IsActiveSelf());
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
}

// An accepted click would raise fadeAnimation and add a layout within the call itself, so no time
// has to pass before the checks.
TEST_F(NavigationTest, MoveButtonsDoNothingWhileTouchIsRestricted) {
    StandIn("bg_game01_02");
    Inside(game).restrictTouchFlag = true;
    game->ButtonClickForLeft();
    game->ButtonClickForBack();
    game->ButtonClickForRight();
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(LiveLayoutNames(), std::vector<std::string>{"bg_game01_02"});
}

TEST_F(NavigationTest, EachMoveButtonFollowsItsOwnColumnOfTheRoomRow) {
    struct Case {
        const char* button;
        const char* destination;
    };
    const Case cases[] = {{"Left", "bg_game01_03"}, {"Back", "bg_game01_01"}, {"Right", "bg_game02_04"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case has to start again in the hall, as the move before it has left the player in
        // another room.
        ResetPlay();
        StandIn("bg_game01_02");
        const std::string button = c.button;
        if (button == "Left") game->ButtonClickForLeft();
        if (button == "Back") game->ButtonClickForBack();
        if (button == "Right") game->ButtonClickForRight();
        RunSeconds(0.1f);
        EXPECT_EQ(rooms->CurrentRoomItem.roomId, c.destination);
    }
}

TEST_F(NavigationTest, ACloseUpOpensAtOnceOverItsMainViewAndItsBackReturnsWithoutANewLayout) {
    engine::Node* west = StandIn("bg_game01_03");
    game->SetFlag("keM04", true);  // no first-visit message over the buttons
    // A copy is taken, since the live row may change with the move and a reference would then
    // compare it with itself.
    const RoomItem mainRow = rooms->LastRoomItem;
    roomName->text = "Main Hall: West";

    game->MoveSubRoom("bg_game01_03a");
    engine::Node* closeUp = west->FindChild("bg_game01_03a");
    // Unlike a main move, a close-up is complete when the call returns: it lies in the layout
    // already built, so there is no delay and no new layout.
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_TRUE(closeUp->IsActiveSelf());
    EXPECT_TRUE(west->FindChild("bg_game01_03")->IsActiveSelf()) << "the main view stays beneath";
    EXPECT_EQ(rooms->CurrentSubRoomRect.Get(), closeUp);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_03a");
    // Only the current row changes to the close-up. The last row keeps the main view beneath it.
    EXPECT_EQ(rooms->LastRoomItem, mainRow);
    EXPECT_EQ(roomName->text, "Ossuary");
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, true, false}));

    game->ButtonClickForBack();
    RunSeconds(0.1f);
    EXPECT_FALSE(closeUp->IsActiveSelf());
    // The same layout node is still the parent, so going back from a close-up hides one view and
    // does not build the room again.
    EXPECT_EQ(rooms->CurrentParentRoom.Get(), west);
    EXPECT_TRUE(west->IsActiveSelf());
    EXPECT_EQ(LiveLayoutNames(), std::vector<std::string>{"bg_game01_03"});
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_03");
    EXPECT_EQ(rooms->CurrentSubRoomRect.Get(), closeUp) << "the close-up is remembered";
}

TEST_F(NavigationTest, TheSavedPositionFollowsEveryMoveAndKeepsTheLastCloseUp) {
    StandIn("bg_game01_03");
    game->MoveSubRoom("bg_game01_03a");
    // A reference into the progress, so every later check reads the position as the latest move
    // wrote it. It holds only while the record itself is not replaced.
    const RoomManagerItem& saved = Inside(game).saveData->roomManagerItem;
    EXPECT_EQ(saved.rmCurrentParentRoomName, "bg_game01_03");
    EXPECT_EQ(saved.rmCurrentSubRoomRectName, "bg_game01_03a");
    EXPECT_EQ(saved.rmCurrentRoomItem.roomId, "bg_game01_03a");
    EXPECT_EQ(saved.rmLastRoomItem.roomId, "bg_game01_03");

    game->ButtonClickForBack();
    RunSeconds(0.1f);
    EXPECT_EQ(saved.rmCurrentRoomItem.roomId, "bg_game01_03");
    // The name of the close-up stays in the save after the player has left it; the current row is
    // what tells whether it is open.
    EXPECT_EQ(saved.rmCurrentSubRoomRectName, "bg_game01_03a");

    game->ButtonClickForRight();
    RunSeconds(0.1f);
    EXPECT_EQ(saved.rmCurrentParentRoomName, "bg_game01_02");
    // The save has to match the live rows after a main move as well, so the position must be
    // written after the switch and not when the button is pressed.
    EXPECT_EQ(saved.rmCurrentRoomItem, rooms->CurrentRoomItem);
    EXPECT_EQ(saved.rmLastRoomItem, rooms->LastRoomItem);
}

// Every move rebuilds the view it leads to from the progress: a picture whose place key was set
// while that view was not shown is gone when the player arrives.
TEST_F(NavigationTest, AMainMoveRebuildsItsDestinationFromThePlaceKeys) {
    StandIn("bg_game01_03");
    game->SetFlag("keM02", true);
    // The key is set before the hall's layout exists. A layout fresh from its template shows the
    // picture, so the destination must be rebuilt from the flags after it is built.
    game->SetFlag(std::string("bg_game01_02 ") + kPicturedSpot + " Object kuroha_item901", true);
    game->ButtonClickForRight();
    RunSeconds(0.1f);
    ASSERT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_02");
    engine::Node* picture = rooms->CurrentParentRoom->Find(std::string("bg_game01_02/EventArea/") + kPicturedSpot + "/Object");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->IsActiveSelf()) << "the hall was built from its template and not rebuilt";
}

TEST_F(NavigationTest, ACloseUpMoveRebuildsTheCloseUpFromThePlaceKeys) {
    engine::Node* west = StandIn("bg_game01_03");
    game->SetFlag("keM04", true);
    engine::Node* picture = west->Find(std::string("bg_game01_03a/EventArea/") + kPicturedSpot + "/Object");
    ASSERT_NE(picture, nullptr);
    // The picture has to be visible first, or its absence after the move would prove nothing.
    ASSERT_TRUE(picture->IsActiveSelf());
    // The close-up was built together with its main view, before this key was set. Only a rebuild
    // on entering can bring the key into it.
    game->SetFlag(std::string("bg_game01_03a ") + kPicturedSpot + " Object kuroha_item902", true);
    game->MoveSubRoom("bg_game01_03a");
    ASSERT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_03a");
    EXPECT_FALSE(picture->IsActiveSelf()) << "the close-up shows its template state";

    // Back in the main view and in again after the key went: the picture is back.
    game->ButtonClickForBack();
    RunSeconds(0.1f);
    // The rebuild has to work in both directions: it shows a picture whose key is gone as well as
    // hiding one whose key is set.
    game->SetFlag(std::string("bg_game01_03a ") + kPicturedSpot + " Object kuroha_item902", false);
    game->MoveSubRoom("bg_game01_03a");
    EXPECT_TRUE(picture->IsActiveSelf());
}

TEST_F(NavigationTest, SaveRoomManagerItemWithoutProgressDoesNothing) {
    StandIn("bg_game01_02");
    Inside(game).saveData.reset();
    // Without a record there is nowhere to write the position. The call must neither fail nor
    // create a fresh record, which could pass for real progress.
    game->SaveRoomManagerItem();
    EXPECT_FALSE(Inside(game).saveData.has_value());
}

TEST_F(NavigationTest, TheGateGreetsTheFirstVisitWithThreeMonologuesAndLaterVisitsWithNone) {
    StandIn("bg_game01_02");
    // The hall's own first-visit message is marked as seen, so the later way through the hall adds
    // no popup to the counts.
    game->SetFlag("keM02", true);
    game->MoveMainRoom("bg_game02_04");
    RunSeconds(0.1f);
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 1u);
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupType, 4);
    // The three texts are one popup with a list, not three popups. The log test for monologues
    // shows that such a list is read from its end, so the line about the small gate comes first.
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupCustomTextList,
              (std::vector<std::string>{"この「施設」は一体何なのだろう……", "「空」は天井で覆われ、山門の先には高い壁がある",
                                        "小さな山門（さんもん）があり、門扉（もんぴ）はかたく閉ざされている"}));
    EXPECT_TRUE(game->GetFlag("keM11"));

    // The popup is cleared by hand, as nothing in the test touches the messages away. If it
    // stayed, the last check would find the first visit's item and could not tell it from a new
    // one.
    Inside(game).popup = GameManager::PopupState{};
    messageArea->SetActive(false);
    game->MoveMainRoom("bg_game01_02");
    RunSeconds(0.1f);
    game->MoveMainRoom("bg_game02_04");
    RunSeconds(0.1f);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game02_04");
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
}

TEST_F(NavigationTest, FirstVisitMessagesBelongToTheRoomShownNow) {
    StandIn("bg_game01_02");
    // Called without any move, so the messages have to be chosen by the current row. The hall has
    // two and marks keM02; the gate's keM11 stays down.
    game->DisplayMessageAboutMove();
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 1u);
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupCustomTextList,
              (std::vector<std::string>{"仏像は何をするわけでもなく、ただ私を静観している", "目の前には大きな仏像がたたずんでいる"}));
    EXPECT_TRUE(game->GetFlag("keM02"));
    EXPECT_FALSE(game->GetFlag("keM11"));
    game->DisplayMessageAboutMove();
    // The flag set by the first call stops the second, and the number of popups stays at 1.
    EXPECT_EQ(Inside(game).popup.popupItems.size(), 1u);
}

TEST_F(NavigationTest, AFinishedMoveLeavesTheButtonsAloneWhileAMessageIsShown) {
    StandIn("bg_game01_02");
    game->SetFlag("keM03", true);
    game->ButtonClickForLeft();
    // The message area is opened during the tenth of a second before the switch. The move still
    // finishes, but the buttons stay hidden, so they cannot be pressed under the message.
    messageArea->SetActive(true);
    RunSeconds(0.1f);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_03");
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false}));

    // The left button is switched on by hand although this room has no way left. As it survives
    // the refresh, the refresh must return without touching any button while a message shows; once
    // the message is gone, the same call sets the correct three.
    leftButton->SetActive(true);
    game->RefreshMoveButtons();
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, false, false}));
    messageArea->SetActive(false);
    game->RefreshMoveButtons();
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
}

TEST_F(NavigationTest, CloseAllMoveButtonsHidesAllThree) {
    StandIn("bg_game01_02");
    ASSERT_EQ(ButtonsShown(), (std::vector<bool>{true, true, true}));
    game->CloseAllMoveButtons();
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(NavigationTest, RoomNamesFollowTheDeviceLanguage) {
    const RoomItem* hall = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId("bg_game01_02"));
    ASSERT_NE(hall, nullptr);
    struct Case {
        const char* language;
        const char* name;
    };
    // French has no name of its own in the row and gets the English one, so any language without a
    // column needs no special care here.
    for (const Case& c : {Case{"Japanese", "本堂・仏像"}, Case{"English", "Main Hall: Buddha"}, Case{"French", "Main Hall: Buddha"}}) {
        SCOPED_TRACE(c.language);
        engine::Device::SetLanguageName(c.language);
        EXPECT_EQ(game->RoomName(*hall), c.name);
    }
}

TEST_F(NavigationTest, EmptyMoveIdsChangeNothing) {
    StandIn("bg_game01_02");
    game->MoveMainRoom("");
    game->MoveSubRoom("");
    // A move that had started would show at once through this flag and the sound, so the checks
    // can follow the calls directly.
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(VoicesOf("se_move_main"), 0u);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_02");
}

// Rooms and layouts ship together; if one is missing anyway, the player stays where they are
// with working buttons.
TEST_F(NavigationTest, AMainRoomWithoutLayoutKeepsThePlayerWhereTheyAreWithTheirButtons) {
    StandIn("bg_game02_04");
    // The capture has to exist before the click, because the line is written while the click is
    // handled.
    engine::LogCapture log;
    game->ButtonClickForRight();
    EXPECT_TRUE(log.Contains("Rooms: [bg_game09_09] there is no room layout of that name in ab_kuroha_room; staying in bg_game02_04"))
        << log.Joined();
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game02_04");
    // The buttons are hidden at the start of a move and normally return at the switch. Here no
    // switch comes, so the failure itself must bring them back, or the player could not leave the
    // room.
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(LiveLayoutNames(), std::vector<std::string>{"bg_game02_04"});
    // Twice the usual delay, in case the move was given up but its switch is still waiting.
    RunSeconds(0.2f);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game02_04");
}

TEST_F(NavigationTest, ACloseUpMissingFromItsLayoutGivesTheButtonsBack) {
    StandIn("bg_game01_03");
    engine::LogCapture log;
    // The layout of this room stands, but holds no view of that name. The move has to end with the
    // main view's own buttons and with fadeAnimation down.
    game->MoveSubRoom("bg_game01_03b");
    EXPECT_TRUE(log.Contains("Rooms: [bg_game01_03b] the layout bg_game01_03 has no close-up of that name; the room stays"))
        << log.Joined();
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_03");
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
    // A flag left up by the failed close-up would make this click be ignored, so starting a new
    // move proves that the state was fully given back.
    game->ButtonClickForRight();
    EXPECT_TRUE(Inside(game).fadeAnimation) << "the player can move on";
}

// The id is a real close-up, but it belongs to another room's layout. The request must not build
// that layout or carry the player out of the hall.
TEST_F(NavigationTest, ACloseUpOfALayoutThatIsNotBuiltIsIgnored) {
    StandIn("bg_game01_02");
    game->MoveSubRoom("bg_game01_03a");
    EXPECT_FALSE(Inside(game).fadeAnimation);
    EXPECT_EQ(VoicesOf("se_move_main"), 0u);
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_02");
}

}  // namespace
}  // namespace kuroha::test
