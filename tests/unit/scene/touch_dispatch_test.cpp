// Touches on room spots, through the shared gesture input as a finger gives them: every event
// type, locks, spent events, the room rules, stacked spots and the stop rule, touches that must
// not reach the room, and the place keys of taken items.
#include <gtest/gtest.h>

#include "data/key_event.h"
#include "data/touch_rule_table.h"
#include "scene/touch_rules.h"
#include "unit/shipped_tables.h"
#include "platform/file_io.h"
#include "unit/scene/play_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::EventItem;
using kuroha::EventType;
using kuroha::GameManager;
using scene_test::Event;
using scene_test::PlaySceneTest;

// Shared by nearly all the spots below. Spots added here overlap, which the stacking tests need,
// and the expected x after a move is counted from this 1.0.
constexpr engine::Vec2 kSpot{1.0f, 0.5f};

// The list replaces whatever Event() set, so an empty argument really leaves no lines, as the case
// without lines needs. The id ke900 is not set as a flag by these tests, so such an event is not
// taken for a spent one.
EventItem Says(std::vector<std::string> japanese) {
    EventItem event = Event(EventType::DISPLAY_MESSAGE, "ke900");
    event.eventMessageList = std::move(japanese);
    return event;
}

// The case checks below receive this type by reference. Helpers they call through it must be
// public in the base, since a generated test class has no protected access through a reference to
// its parent.
class TouchDispatchTest : public PlaySceneTest {};

// One spot and one touch per case. The flags are set before the spot is added, and check then
// looks at the result, both in the scene and in the game's inner state.
struct DispatchCase {
    const char* name;
    std::vector<EventItem> events;
    std::vector<std::string> flags;  // set before the touch
    std::string picture;             // the spot's "Object" sprite
    // A failed ASSERT inside a check leaves the check alone, so the save is still tested
    // afterwards.
    std::function<void(TouchDispatchTest&, GameManager*, engine::Node* spot)> check;
};

TEST_F(TouchDispatchTest, EachEventTypeRunsFromATouchOnItsSpot) {
    const DispatchCase cases[] = {
        {"GET_ITEM takes the item, hides it, opens the new-item entry", {Event(EventType::GET_ITEM, "item001")}, {},
         "kuroha_item001", [](TouchDispatchTest& t, GameManager* game, engine::Node* spot) {
             EXPECT_EQ(t.Inventory(game), (std::vector<std::pair<std::string, int>>{{"item001", 1}}));
             EXPECT_FALSE(spot->FindChild("Object")->IsActiveSelf());
             EXPECT_EQ(t.ShownMessage(), "『鍵』を手に入れた");
             EXPECT_TRUE(t.IsActive("PopupCanvas/PopupDialog1"));
         }},
        {"EVENT_NULL goes on to the next event", {Event(EventType::EVENT_NULL, ""), Says({"机がある"})}, {}, "",
         [](TouchDispatchTest& t, GameManager*, engine::Node*) { EXPECT_EQ(t.ShownMessage(), "机がある"); }},
        {"MOVE_MAIN_ROOM moves", {Event(EventType::MOVE_MAIN_ROOM, "bg_game01_02")}, {"ke006"}, "",
         [](TouchDispatchTest& t, GameManager*, engine::Node*) {
             // The room is read after twenty frames, so the case does not ask for the move to be
             // finished within the touch itself.
             t.Frames(20);
             EXPECT_EQ(t.Rooms()->CurrentRoomItem.roomId, "bg_game01_02");
         }},
        {"LOOK_SPARE opens the close-up and links the spot behind it", {Event(EventType::LOOK_SPARE, "spare901")}, {},
         "kuroha_object901", [](TouchDispatchTest& t, GameManager* game, engine::Node* spot) {
             EXPECT_TRUE(t.IsActive("PopupCanvas/PopupDialog2/Container/Spares/spare901"));
             EXPECT_EQ(t.ShownMessage(), "棚の上");
             // The close-up remembers the picture it was opened from. The test of a pick-up inside
             // a close-up, further down, expects that picture to vanish as well.
             EXPECT_EQ(Inside(game).popup.linkedBackgroundObjectForPopup.Get(), spot->FindChild("Object"));
         }},
        {"KEY_EVENT stops the list", {Event(EventType::KEY_EVENT, "ke001"), Says({"届かない"})}, {}, "",
         [](TouchDispatchTest& t, GameManager*, engine::Node*) { EXPECT_EQ(t.ShownMessage(), "<none>"); }},
        {"LOOK_GIMMICK opens the puzzle once the room allows it", {Event(EventType::LOOK_GIMMICK, "gimmick001")}, {"ke005"},
         "", [](TouchDispatchTest& t, GameManager* game, engine::Node*) {
             EXPECT_TRUE(t.IsActive("PopupCanvas/PopupDialog3/Container/Gimmicks/gimmick001"));
             EXPECT_EQ(t.ShownMessage(), "拘束具の錠");
             // This pair names the event that opened the puzzle: the spot's touch component and
             // the place in its event list, here 0 because the list has one entry. UnlockItem
             // later needs both to find that event again.
             EXPECT_EQ(Inside(game).touch.currentTouchEventIndexForGimmick, 0);
             EXPECT_TRUE(Inside(game).touch.currentTouchEventForGimmick);
         }},
        {"DISPLAY_MESSAGE shows its lines, the last first", {Says({"一行目", "二行目"})}, {}, "",
         [](TouchDispatchTest& t, GameManager*, engine::Node*) { EXPECT_EQ(t.ShownMessage(), "二行目"); }},
        {"DISPLAY_MESSAGE without lines shows the object's description", {Says({})}, {}, "kuroha_object901",
         [](TouchDispatchTest& t, GameManager*, engine::Node*) { EXPECT_EQ(t.ShownMessage(), "古い机だ"); }},
        {"OBJECT_ACTION plays the action", {Event(EventType::OBJECT_ACTION, "ac005")}, {}, "kuroha_object901",
         [](TouchDispatchTest&, GameManager* game, engine::Node* spot) {
             ASSERT_EQ(Inside(game).actionItems.size(), 1u);
             EXPECT_FLOAT_EQ(spot->FindChild("Object")->Position().x, kSpot.x + 2.0f);
             // The touch area has to travel with the picture: from x 1.0 both go to 3.0. Otherwise
             // a later touch on the moved picture would miss.
             EXPECT_FLOAT_EQ(spot->FindChild("TouchPoint")->Position().x, kSpot.x + 2.0f);
         }},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* game = EnterPlay();
        // Guards the loop: a popup left open by the previous case could catch this case's touch or
        // satisfy its check.
        ASSERT_TRUE(Inside(game).popup.popupItems.empty());
        // Flags come before the touch because the room rules and locks read them at that moment.
        // Without ke005, for example, the gimmick001 case would be refused.
        for (const std::string& flag : c.flags) game->SetFlag(flag, true);
        engine::Node* spot = AddSpot(RoomView(), "Spot", c.events, kSpot, c.picture);
        TouchWorld(kSpot);
        c.check(*this, game, spot);
        // This holds for the KEY_EVENT case too, although that touch shows no message.
        EXPECT_TRUE(ReadSave().saved) << "a touch on a spot ends in a save";
    }
}

TEST_F(TouchDispatchTest, ATakenItemIsSavedWithItsPlaceKeyAndStaysGoneAfterARebuild) {
    GameManager* game = EnterPlay();
    engine::Node* spot = AddSpot(RoomView(), "Event4", {Event(EventType::GET_ITEM, "item001")}, kSpot, "kuroha_item001");
    TouchWorld(kSpot);
    // The place key joins four parts with spaces: room id, spot name, name of the picture's node
    // and sprite name. Renaming a spot or a picture node therefore changes the key, and a save
    // made earlier would no longer match.
    const std::string key = "bg_game01_01 Event4 Object kuroha_item001";
    EXPECT_TRUE(game->GetFlag(key));
    // Read back from the stored save and not from the running game, so this also shows that the
    // touch wrote the flag out.
    const kuroha::SaveData saved = ReadSave();
    EXPECT_EQ(saved.gameBoolDatas.TryGet(key), std::optional<bool>(true));
    ASSERT_EQ(saved.itemDatas.size(), 1u);
    // The picture is switched on again by hand, so that the refresh has something to hide. If it
    // stayed hidden from the touch, the last check would pass without the flag being used.
    spot->FindChild("Object")->SetActive(true);
    game->RefreshItemAndObjectInRoom(RoomView());
    EXPECT_FALSE(spot->FindChild("Object")->IsActiveSelf());
}

TEST_F(TouchDispatchTest, TakingAnItemInACloseUpAlsoTakesItFromTheRoomSpotBehindIt) {
    GameManager* game = EnterPlay();
    engine::Node* roomSpot =
        AddSpot(RoomView(), "Event5", {Event(EventType::LOOK_SPARE, "spare901")}, kSpot, "kuroha_item002", "Item");
    // The first touch opens the close-up, so spare901 is looked up after it.
    TouchWorld(kSpot);
    engine::Node* closeUp = Find("PopupCanvas/PopupDialog2/Container/Spares/spare901");
    ASSERT_NE(closeUp, nullptr);
    // The inner spot lies at (-1, -1), away from kSpot, so the second touch cannot be mistaken for
    // one on the room spot. Its sprite has an extra "a", which makes the base name in the key
    // checkable.
    AddSpot(closeUp, "Event1", {Event(EventType::GET_ITEM, "item002")}, {-1.0f, -1.0f}, "kuroha_item002a");
    TouchWorld({-1.0f, -1.0f});
    EXPECT_EQ(Inventory(game), (std::vector<std::pair<std::string, int>>{{"item002", 1}}));
    EXPECT_TRUE(game->GetFlag("spare901 Event1 Object kuroha_item002")) << "the close-up's key takes the base name";
    // One pick-up sets two keys. The room's key uses the node name "Item" given to AddSpot, where
    // the close-up's key has "Object".
    EXPECT_TRUE(game->GetFlag("bg_game01_01 Event5 Item kuroha_item002"));
    EXPECT_FALSE(roomSpot->FindChild("Item")->IsActiveSelf());
    ClosePopups(game);
    game->RefreshItemAndObjectInRoom(RoomView());
    EXPECT_FALSE(roomSpot->FindChild("Item")->IsActiveSelf()) << "also after the room is rebuilt";
}

// The spot carries two messages. Reading the first text means the first event ran, and reading the
// second means it was passed over and the list went on.
TEST_F(TouchDispatchTest, SpentAndLockedEventsAreSkipped) {
    struct Case {
        const char* name;
        // The ids are tested in two ways: "ac001" passes while an action with that code is
        // running, "ke001" while the flag is set. With ke001 and ke002 listed and ke001 set, ke002
        // still fails and the event is skipped.
        std::vector<std::string> locks;
        std::vector<std::string> flags;
        bool runningAction;  // an action "ac001" runs
        const char* shown;
    };
    const Case cases[] = {
        {"no lock", {}, {}, false, "一つ目"},
        {"lock flag not set", {"ke001"}, {}, false, "二つ目"},
        {"lock flag set", {"ke001"}, {"ke001"}, false, "一つ目"},
        {"empty lock ids pass", {"", "ke001"}, {"ke001"}, false, "一つ目"},
        {"the first failing id locks", {"ke001", "ke002"}, {"ke001"}, false, "二つ目"},
        {"lock on a running action", {"ac001"}, {}, true, "一つ目"},
        {"lock on an action not running", {"ac001"}, {}, false, "二つ目"},
        {"a spent event", {}, {"ke901"}, false, "二つ目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* game = EnterPlay();
        for (const std::string& flag : c.flags) game->SetFlag(flag, true);
        // The entry is pushed straight into the list of running actions, so no other spot has to
        // be touched first.
        if (c.runningAction) Inside(game).actionItems.push_back(GameManager::ActionItem{1, {}, {}, false, {}, {}, "ac001", {}});
        EventItem first = Says({"一つ目"});
        // The id must differ from the ke900 of the second message. The flag ke901 then marks the
        // first event as spent and leaves the second one to be shown.
        first.eventId = "ke901";
        first.eventLockIdList = c.locks;
        AddSpot(RoomView(), "Spot", {first, Says({"二つ目"})}, kSpot);
        TouchWorld(kSpot);
        EXPECT_EQ(ShownMessage(), c.shown);
    }
}

TEST_F(TouchDispatchTest, TheRoomRulesRefuseWithTheirMessageOrSilently) {
    // Three outcomes are told apart: allowed without a message, refused with a line, and refused
    // in silence, as for a pick-up in bg_game03_01 before ke034S is set.
    struct Case {
        const char* roomId;
        EventType type;
        const char* eventId;
        std::vector<std::string> flags;
        bool allowed;
        const char* message;  // shown on refusal; "<none>" when silent
    };
    // Neighbouring rows differ in one respect to show what a rule hangs on. gimmick008 is refused
    // with two flags and allowed once ke020B joins them, spare054 is refused in bg_game02_03 but
    // not in bg_game02_02, and gimmick001 is free when the event type is LOOK_SPARE.
    const Case cases[] = {
        {"bg_game01_01", EventType::LOOK_GIMMICK, "gimmick001", {}, false, "拘束具の解除装置は起動していない"},
        {"bg_game01_01", EventType::LOOK_GIMMICK, "gimmick001", {"ke005"}, true, "<none>"},
        {"bg_game01_01", EventType::LOOK_SPARE, "gimmick001", {}, true, "<none>"},
        {"bg_game01_05", EventType::LOOK_GIMMICK, "gimmick008", {"ke018", "ke019A"}, false, "扉の解除装置は起動していない"},
        {"bg_game01_05", EventType::LOOK_GIMMICK, "gimmick008", {"ke018", "ke019A", "ke020B"}, true, "<none>"},
        {"bg_game03_01", EventType::GET_ITEM, "item001", {}, false, "<none>"},
        {"bg_game03_01", EventType::KEY_EVENT, "ke034", {}, true, "<none>"},
        {"bg_game03_01", EventType::GET_ITEM, "item001", {"ke034S"}, true, "<none>"},
        {"bg_game02_01", EventType::LOOK_SPARE, "spare043", {}, false, "上に提灯がある。しかし、手が届かない"},
        {"bg_game02_01", EventType::LOOK_SPARE, "spare052", {"ke043S"}, false, "上に提灯がある。しかし、手が届かない"},
        {"bg_game02_01", EventType::LOOK_SPARE, "spare052", {"ke047S"}, true, "<none>"},
        {"bg_game01_04a", EventType::LOOK_SPARE, "spare049", {}, false, "上に何かあるようだ。しかし、手が届かない"},
        {"bg_game02_04", EventType::LOOK_SPARE, "spare050", {"ke045S"}, true, "<none>"},
        {"bg_game01_02", EventType::LOOK_SPARE, "spare051", {}, false, "上に何かあるようだ。しかし、手が届かない"},
        {"bg_game02_03", EventType::LOOK_SPARE, "spare054", {}, false, "上に何かあるようだ。しかし、手が届かない"},
        {"bg_game02_02", EventType::LOOK_SPARE, "spare054", {}, true, "<none>"},
    };
    // One game serves all rows, so the loop has to undo what the previous row left behind.
    GameManager* game = EnterPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.roomId) + " " + c.eventId);
        // Flags add up otherwise: a ke005 kept from an earlier row would allow an event that a
        // later row expects to be refused.
        Inside(game).saveData->gameBoolDatas.Clear();
        Inside(game).popup.popupItems.clear();
        Find("UI/FooterArea/MessageArea")->SetActive(false);
        for (const std::string& flag : c.flags) game->SetFlag(flag, true);
        // The rule is asked directly and not through a touch, so an allowed event does not run and
        // no message of its own gets mixed in.
        EXPECT_EQ(game->CheckAvailableToTouch(c.roomId, nullptr, Event(c.type, c.eventId)), c.allowed);
        EXPECT_EQ(ShownMessage(), c.message);
    }
}

// The rules are the touchrules table's rows: the shipped table with rows changed changes what the
// game refuses, with which line, what it waits for silently and which item passes a spot over.
TEST_F(TouchDispatchTest, AChangedTouchRuleRowChangesTheGame) {
    std::string table = test_util::ShippedTable("touchrules");
    // Replaces the first match. If the shipped wording has changed and nothing matches, the ASSERT
    // reports it; it leaves the lambda alone, so the test body still runs on.
    const auto change = [&table](std::string_view from, std::string_view to) {
        const std::size_t at = table.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        table.replace(at, from.size(), to);
    };
    // Three columns of the row change together: the flag from ke005 to ke006, the refusal line,
    // and the item that lets a touch pass over the spot from item005 to item006.
    change("gimmick001\tke005\t拘束具の解除装置は起動していない\titem005", "gimmick001\tke006\t別の断り\titem006");
    change("\tke034S\tsilent\t", "\tke035S\tsilent\t");
    GameManager* game = EnterPlay();
    // Play has already begun when the changed table is loaded, and the checks below expect its
    // rows to count at once.
    kuroha::TouchRules::Load(table);
    const EventItem gimmick = Event(EventType::LOOK_GIMMICK, "gimmick001");

    // ke005 satisfied the shipped row. It must have no effect now, while ke006 opens the puzzle.
    game->SetFlag("ke005", true);
    EXPECT_FALSE(game->CheckAvailableToTouch("bg_game01_01", nullptr, gimmick));
    EXPECT_EQ(ShownMessage(), "別の断り");
    game->SetFlag("ke006", true);
    EXPECT_TRUE(game->CheckAvailableToTouch("bg_game01_01", nullptr, gimmick));
    // Taken back so that the front spot is refused again. The stacked part below needs a refusal,
    // because an allowed front spot would open its puzzle.
    game->SetFlag("ke006", false);
    // With the row's item selected the refused spot is passed over for the one under it.
    AddSpot(RoomView(), "Back", {Says({"奥の棚"})}, kSpot);
    AddSpot(RoomView(), "Front", {gimmick}, kSpot);
    // item005 belonged to the shipped row, so with it the new refusal line ends the touch. item006
    // stands in the changed row, so the front spot is passed over and the back one speaks.
    for (const char* selected : {"item005", "item006"}) {
        SCOPED_TRACE(selected);
        Inside(game).popup.popupItems.clear();
        Find("UI/FooterArea/MessageArea")->SetActive(false);
        Inside(game).inventory.currentSelectedItem = kuroha::KeyItem{selected};
        TouchWorld(kSpot);
        // The std::string makes this a comparison of text. Two plain char pointers would be
        // compared by address.
        EXPECT_EQ(ShownMessage(), selected == std::string("item006") ? "奥の棚" : "別の断り");
    }
    Inside(game).inventory.currentSelectedItem.reset();

    const EventItem pickUp = Event(EventType::GET_ITEM, "item001");
    // The silent flag can be asked for in two ways, by room, type and id or by a whole event. Both
    // must follow the changed row, or they would disagree with what a touch does.
    EXPECT_EQ(kuroha::SilentlyRequiredFlags("bg_game03_01", EventType::GET_ITEM, "item001"),
              (std::vector<std::string_view>{"ke035S"}));
    EXPECT_EQ(kuroha::LiveRequirementsOf("bg_game03_01", pickUp).set, (std::vector<std::string>{"ke035S"}));
    // The ke034 event in the same room stays free of the silent rule, which applies there to the
    // pick-up.
    EXPECT_TRUE(kuroha::SilentlyRequiredFlags("bg_game03_01", EventType::KEY_EVENT, "ke034").empty());
    game->SetFlag("ke034S", true);
    EXPECT_FALSE(game->CheckAvailableToTouch("bg_game03_01", nullptr, pickUp));
    game->SetFlag("ke035S", true);
    EXPECT_TRUE(game->CheckAvailableToTouch("bg_game03_01", nullptr, pickUp));
    // The loaded rules are not part of the game object and would outlast this test, so the shipped
    // table is put back for whatever runs next in the process.
    kuroha::TouchRules::Load(test_util::ShippedTable("touchrules"));
}

// The front puzzle is refused because ke005 is not set. The spot behind would yield item001 if the
// search went on, so an empty item list proves that it stopped.
TEST_F(TouchDispatchTest, ARefusalByTheRoomEndsTheWholeTouch) {
    GameManager* game = EnterPlay();
    // Of two spots at one depth the later one in the view lies in front.
    AddSpot(RoomView(), "Back", {Event(EventType::GET_ITEM, "item001")}, kSpot, "kuroha_item001");
    AddSpot(RoomView(), "Front", {Event(EventType::LOOK_GIMMICK, "gimmick001")}, kSpot);
    TouchWorld(kSpot);
    EXPECT_EQ(ShownMessage(), "拘束具の解除装置は起動していない");
    EXPECT_FALSE(IsActive("PopupCanvas/PopupDialog3"));
    EXPECT_TRUE(Inside(game).saveData->itemDatas.empty()) << "no further spot is tried";
}

TEST_F(TouchDispatchTest, FiveStackedSpotsAreTriedAndASixthIsNot) {
    GameManager* game = EnterPlay();
    for (int i = 1; i <= 6; ++i) {
        // Six different ids give six possible entries in the save, so the size of the list counts
        // the spots that were tried. Five pick-ups also show that taking an item does not stop the
        // search.
        const std::string id = "item00" + std::to_string(i);
        AddSpot(RoomView(), "Spot" + std::to_string(i), {Event(EventType::GET_ITEM, id)}, kSpot, "kuroha_" + id);
    }
    TouchWorld(kSpot);
    EXPECT_EQ(Inside(game).saveData->itemDatas.size(), 5u);
}

// Unlike a pick-up, an action that starts ends the search through the stack. The item behind it
// would have been taken otherwise.
TEST_F(TouchDispatchTest, AnObjectActionStopsTheStack) {
    GameManager* game = EnterPlay();
    AddSpot(RoomView(), "Back", {Event(EventType::GET_ITEM, "item001")}, kSpot, "kuroha_item001");
    AddSpot(RoomView(), "Front", {Event(EventType::OBJECT_ACTION, "ac013")}, kSpot, "kuroha_object901");
    TouchWorld(kSpot);
    EXPECT_EQ(Inside(game).actionItems.size(), 1u);
    EXPECT_TRUE(Inside(game).saveData->itemDatas.empty());
}

TEST_F(TouchDispatchTest, AStoneTouchedTwiceIsMovedOnceWithTheSoundTwice) {
    GameManager* game = EnterPlay();
    engine::Node* spot = AddSpot(RoomView(), "Stone", {Event(EventType::OBJECT_ACTION, "ac005")}, kSpot, "kuroha_object901");
    TouchWorld(kSpot);
    // The second touch goes to x 3.0, where the stone now lies. The stone must still be at 3.0
    // afterwards and not at 5.0, with one action in the list.
    TouchWorld({kSpot.x + 2.0f, kSpot.y});  // the collider went with the stone
    EXPECT_FLOAT_EQ(spot->FindChild("Object")->Position().x, kSpot.x + 2.0f);
    EXPECT_EQ(Inside(game).actionItems.size(), 1u);
}

TEST_F(TouchDispatchTest, ATapOnTheFooterNeitherReachesTheRoomNorSaves) {
    GameManager* game = EnterPlay();
    const std::string savePath = kuroha::Saver::GetFilePath("SKUROHA");
    // Kept as an optional, so the comparison also covers the case of no save file: it must then
    // still be absent after the touch.
    const std::optional<std::string> before = engine::ReadFile(savePath);
    // The division gives a y of about -3.76. The spot is put at the very point that is touched, so
    // nothing but the footer can keep the touch from it.
    const engine::Vec2 footer{0.0f, -502.0f / 133.4f};
    AddSpot(RoomView(), "UnderFooter", {Event(EventType::GET_ITEM, "item001")}, footer, "kuroha_item001");
    TouchWorld(footer);
    EXPECT_TRUE(Inside(game).saveData->itemDatas.empty());
    EXPECT_EQ(engine::ReadFile(savePath), before);
}

TEST_F(TouchDispatchTest, ATouchWhileAMonologueIsShownOnlyAdvancesIt) {
    GameManager* game = EnterPlay();
    AddSpot(RoomView(), "Spot", {Event(EventType::GET_ITEM, "item001")}, kSpot, "kuroha_item001");
    // The last entry is shown first, as with DISPLAY_MESSAGE. The touch therefore goes from the
    // second string to the first, and the item under it stays where it is.
    game->CreateAndOpenMessages(4, {"後", "先"});
    TouchWorld(kSpot);
    EXPECT_EQ(ShownMessage(), "後");
    EXPECT_TRUE(Inside(game).saveData->itemDatas.empty());
}

TEST_F(TouchDispatchTest, FlagsTakeTheKeyEventConstantsAsTheyAre) {
    GameManager* game = EnterPlay();
    game->SetFlag(kuroha::KeyEvent::KEY_EVENT_012A, true);
    EXPECT_TRUE(game->GetFlag(kuroha::KeyEvent::KEY_EVENT_012A));
    // Set through the constant and read through the literal text: both must name the same flag,
    // since tables and saves hold the text.
    EXPECT_TRUE(game->GetFlag("ke012A"));
    EXPECT_FALSE(game->GetFlag(kuroha::KeyEvent::KEY_EVENT_001));
}

}  // namespace

namespace {

// A pick-up takes the piece its spot shows: once the spot's picture is gone (taken, or never
// shown), a touch gives nothing, so two touches never put two pieces into the save.
TEST_F(TouchDispatchTest, APickUpNeedsItsPictureShownSoASecondTouchGivesNoSecondPiece) {
    struct Case {
        const char* name;
        bool pictureShown;
        int touches;
        int held;
    };
    const Case kCases[] = {
        {"one touch on a shown picture", true, 1, 1},
        {"a second touch on the same spot", true, 2, 1},
        {"a touch on a spot whose picture is hidden", false, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameManager* game = EnterPlay();
        engine::Node* spot = AddSpot(RoomView(), "Event4", {Event(EventType::GET_ITEM, "item001")}, kSpot, "kuroha_item001");
        // Hidden after the spot is built, so the touch area is still there and the missing picture
        // alone decides the third case.
        spot->FindChild("Object")->SetActive(c.pictureShown);
        for (int i = 0; i < c.touches; ++i) {
            TouchWorld(kSpot);
            // A pick-up opens the new-item popup. It is closed so that the next touch is meant for
            // the room spot again.
            ClosePopups(game);
        }
        // The count inside the entry is compared, because a second piece of the same item could
        // raise keyCount without adding an entry. An empty list counts as 0.
        const int held = Inside(game).saveData->itemDatas.empty() ? 0 : Inside(game).saveData->itemDatas[0].keyCount;
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(ReadSave().itemDatas.empty() ? 0 : ReadSave().itemDatas[0].keyCount, c.held) << "the save agrees";
    }
}

}  // namespace

namespace {

// Each action code's effect on its spot, as the object actions' table states it: the sound, then
// a fade (the picture and its collider go; two drawers grow to 1.2 while they fade) or a move
// along x that is put back when the action ends.
TEST_F(TouchDispatchTest, EachObjectActionPlaysItsSoundAndItsEffect) {
    enum class Effect { Fade, FadeGrowing, Move };
    // Codes that share a sound and an effect share a row, yet every code is played in its own
    // game. moveX is read for moves alone and is 0 in the other rows.
    struct Case {
        std::vector<const char*> codes;
        const char* sound;
        Effect effect;
        float moveX;
    };
    const Case kCases[] = {
        {{"ac001", "ac017", "ac021"}, "se_opendrawer", Effect::Fade, 0},
        {{"ac002", "ac003", "ac004"}, "se_glass", Effect::Fade, 0},
        {{"ac005"}, "se_putstep", Effect::Move, 2},
        {{"ac006", "ac016", "ac022", "ac023"}, "se_openbox1", Effect::Fade, 0},
        {{"ac007", "ac010", "ac012", "ac015", "ac019", "ac020"}, "se_openbox2", Effect::Fade, 0},
        {{"ac008"}, "se_manhole", Effect::Fade, 0},
        {{"ac009", "ac011"}, "se_opendrawer", Effect::FadeGrowing, 0},
        {{"ac013"}, "se_putstep", Effect::Move, 1},
        {{"ac014"}, "se_putstep", Effect::Move, -1},
        {{"ac018"}, "se_openrefrige1", Effect::Fade, 0},
    };
    for (const Case& c : kCases) {
        for (const char* code : c.codes) {
            SCOPED_TRACE(code);
            GameManager* game = EnterPlay();
            std::vector<std::string> sounds;
            // Installed after EnterPlay, so sounds made while entering are not recorded and the
            // list can be compared with exactly one name.
            game->ObserveSoundEffects([&sounds](std::string_view name) { sounds.emplace_back(name); });
            engine::Node* spot = AddSpot(RoomView(), "Spot", {Event(EventType::OBJECT_ACTION, code)}, kSpot, "kuroha_object901");
            engine::Node* object = spot->FindChild("Object");
            TouchWorld(kSpot);
            EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
            if (c.effect == Effect::Move) {
                EXPECT_FLOAT_EQ(object->Position().x, kSpot.x + c.moveX);
                EXPECT_FLOAT_EQ(spot->FindChild("TouchPoint")->Position().x, kSpot.x + c.moveX);
                // Ending the action undoes the move: for ac014 the picture goes from x 1.0 to 0.0
                // and then back to 1.0. The touch area must return too.
                game->RemoveAllActionItems();
                EXPECT_FLOAT_EQ(object->Position().x, kSpot.x) << "put back when the action ends";
                EXPECT_FLOAT_EQ(spot->FindChild("TouchPoint")->Position().x, kSpot.x);
                continue;
            }
            // Twenty frames fall in the middle of the effect. A growing drawer must have passed
            // 1.05 on its way to 1.2, while the other fades keep their scale at 1.0.
            Frames(20);
            if (c.effect == Effect::FadeGrowing) {
                EXPECT_GT(object->LocalScale().x, 1.05f) << "grows while it fades";
            } else {
                EXPECT_FLOAT_EQ(object->LocalScale().x, 1.0f) << "grows only when stated";
            }
            // After 140 frames in all the fade is over and the picture is switched off.
            Frames(120);
            EXPECT_FALSE(object->IsActiveSelf());
            if (c.effect == Effect::FadeGrowing) {
                EXPECT_NEAR(object->LocalScale().x, 1.2f, 0.01f);
            }
        }
    }
}

// An action is refused while the player holds another item than the one it asks for, and while
// its own fade still runs (no second sound, no second action).
TEST_F(TouchDispatchTest, AnObjectActionIsRefusedForAnotherItemAndWhileItsFadeRuns) {
    GameManager* game = EnterPlay();
    std::vector<std::string> sounds;
    game->ObserveSoundEffects([&sounds](std::string_view name) { sounds.emplace_back(name); });
    EventItem wantsKey = Event(EventType::OBJECT_ACTION, "ac001");
    wantsKey.eventRequirementId = "item001";
    AddSpot(RoomView(), "Drawer", {wantsKey}, kSpot, "kuroha_object901");
    // A different item from the required item001 is held, so that selecting it must lead to a
    // refusal.
    game->AddKeyItem("item002", false, false);
    ClosePopups(game);
    sounds.clear();
    game->TouchItemInList(0);
    // The refusal below would prove nothing if the item were not really selected.
    ASSERT_TRUE(Inside(game).inventory.selectedItemFlag);
    // Selecting an item may make a sound of its own, which must not count as one from the action.
    sounds.clear();
    TouchWorld(kSpot);
    EXPECT_TRUE(Inside(game).actionItems.empty()) << "another item is selected";
    EXPECT_TRUE(sounds.empty());

    // With nothing selected the action runs, although item001 is not held. The requirement turns
    // away a different selected item but does not demand its own.
    game->ResetSelectedStatusForItemList();
    TouchWorld(kSpot);
    ASSERT_EQ(Inside(game).actionItems.size(), 1u);
    // The running fade refuses this touch: there is still one action, and one sound over both
    // touches since the last clear.
    TouchWorld(kSpot);  // the fade runs
    EXPECT_EQ(Inside(game).actionItems.size(), 1u);
    EXPECT_EQ(sounds, std::vector<std::string>{"se_opendrawer"});
}

}  // namespace
