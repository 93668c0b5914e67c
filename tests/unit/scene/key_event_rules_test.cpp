// The key events' own rules: groups that keep their item until the last use, the mirror cycle,
// the graves' switch, the places that give items back, ke028 with a full item list, the ids that
// fall through to the next spot, the door's timing, the language rule and the ending's start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/table_reader.h"
#include "scene/room_exception_rules.h"
#include "unit/scene/key_event_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha::test {
namespace {

using Strings = std::vector<std::string>;

// Throughout these tests Touch answers false when the key event took effect and true when it did
// not. Here ke003 and ke004 both use item002, and the item may go only when the second of them is
// done: the count reads 1 after the left candle and 0 after the right.
TEST_F(KeyEventTest, TheMatchesStayAfterTheFirstCandleAndGoWithTheSecond) {
    engine::Node* left = AddRoomObject("Event7", "kuroha_object005");
    engine::Node* right = AddRoomObject("Event9", "kuroha_object005");
    SetFlags({"ke002"});
    Hold("item002");
    Select("item002");
    EXPECT_FALSE(Touch("ke003", left));
    EXPECT_EQ(Count("item002"), 1);
    // The selection has to outlive the first use too, because the second touch is made without
    // selecting the item again.
    EXPECT_TRUE(Inside(game).inventory.currentSelectedItem.has_value());
    EXPECT_FALSE(Touch("ke004", right));
    EXPECT_EQ(Count("item002"), 0);
    EXPECT_TRUE(Flag("ke003") && Flag("ke004"));
}

// The four screws share one item and one group flag. With i running from 0 to 3, ke012 stays down
// and item011 stays held for i = 0, 1 and 2; the touch at i = 3 raises the flag and spends the
// item together.
TEST_F(KeyEventTest, TheScrewdriverStaysForThreeScrewsAndGoesWithTheFourth) {
    engine::Node* area = OpenCloseUp("spare018");
    Hold("item011");
    Select("item011");
    const char* screws[] = {"ke012A", "ke012B", "ke012C", "ke012D"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(screws[i]);
        // The spot names count from 1 while the index counts from 0, so ke012A is paired with
        // Event1 and ke012D with Event4.
        engine::Node* screw = AddObject(area, "Event" + std::to_string(i + 1), "kuroha_object016a", true);
        EXPECT_FALSE(Touch(screws[i], screw));
        EXPECT_FALSE(screw->IsActiveSelf());
        EXPECT_EQ(Flag("ke012"), i == 3);
        EXPECT_EQ(Count("item011"), i == 3 ? 0 : 1);
    }
}

TEST_F(KeyEventTest, AMirrorTurnedThreeTimesIsBackAtItsFirstPosition) {
    engine::Node* bracket = AddObject(OpenCloseUp("spare022"), "Event1", "kuroha_object032a", true);
    Hold("item019");
    Select("item019");
    ASSERT_FALSE(Touch("ke019", bracket));
    // Joins the letters of all the position flags that stand. A turn that forgot to clear the old
    // flag would read as "AB" or "BC", and one that set none would read as an empty text, so
    // comparing with a single letter also proves that exactly one flag stands.
    auto position = [this] {
        return std::string(Flag("ke019A") ? "A" : "") + (Flag("ke019B") ? "B" : "") + (Flag("ke019C") ? "C" : "");
    };
    EXPECT_EQ(position(), "C");
    Strings seen;
    for (int turn = 0; turn < 3; ++turn) {
        // Turning uses the id with the S suffix and needs no object. From C, where mounting leaves
        // the mirror, three turns give B, A and C again.
        EXPECT_FALSE(Touch("ke019S", nullptr));
        seen.push_back(position());
    }
    EXPECT_EQ(seen, (Strings{"B", "A", "C"}));
}

// Two different refusals: ke019 takes item019, so item018 gets a message and stays held, while
// turning ke020 before anything is mounted there passes without sound or message.
TEST_F(KeyEventTest, AMirrorIsRefusedTheWrongShapeAndCannotTurnBeforeItIsMounted) {
    Hold("item018");
    Select("item018");
    EXPECT_TRUE(Touch("ke019", nullptr));
    EXPECT_EQ(messages, Strings{"形が違うようだ……"});
    EXPECT_EQ(Count("item018"), 1);
    // Without this the message of the first refusal would still be in the records and the silence
    // check below would fail.
    ClearRecords();
    EXPECT_TRUE(Touch("ke020S", nullptr));
    EXPECT_TRUE(messages.empty() && sounds.empty());
}

// The switch has three answers: a click with a hint while ke030, ke031 and ke032 are not set, the
// real effect once they are, and silence afterwards. The first and the last both answer true, so
// only the records tell them apart.
TEST_F(KeyEventTest, TheGravesSwitchClicksAndRefusesUntilTheGravesAreReadyThenWorksOnce) {
    engine::Node* area = OpenCloseUp("spare036");
    engine::Node* stone = AddObject(area, "Event4", "kuroha_object107a", true);
    // The item is held but not selected anywhere in this test, yet the successful touch spends it.
    // The switch therefore has to look at what is held, not at the selection.
    Hold("item025");
    EXPECT_TRUE(Touch("ke033", stone));
    EXPECT_EQ(sounds, Strings{"se_switch2"});
    EXPECT_EQ(messages, Strings{"スイッチを押しても反応がない。何か足りないようだ……"});
    // The refused touch must leave no trace in the progress, since either flag would make the
    // later, valid touch look already done.
    EXPECT_FALSE(Flag("ke033") || Flag("spare036"));
    EXPECT_EQ(Count("item025"), 1);

    SetFlags({"ke030", "ke031", "ke032"});
    ClearRecords();
    EXPECT_FALSE(Touch("ke033", stone));
    EXPECT_TRUE(Flag("ke033") && Flag("spare036"));
    EXPECT_EQ(Count("item025"), 0) << "the lamp's light is spent";
    ClearRecords();
    EXPECT_TRUE(Touch("ke033", stone));
    EXPECT_TRUE(sounds.empty() && messages.empty()) << "once moved, the switch is silent";
}

// Each spot keeps its state in a flag named after its id with an S added, ke043S for ke043. The
// same touch places the ladder when the flag is down and hands it back when it is up, so the item
// count and the flag always move in opposite directions.
TEST_F(KeyEventTest, TheStepladderIsTakenBackFromEverySpot) {
    for (const char* id : {"ke043", "ke044", "ke045", "ke046", "ke047", "ke048"}) {
        SCOPED_TRACE(id);
        const std::string flag = std::string(id) + "S";
        Hold("item036");
        Select("item036");
        EXPECT_FALSE(Touch(id, nullptr));
        EXPECT_TRUE(Flag(flag));
        EXPECT_EQ(Count("item036"), 0);
        // No selection is made before this touch: taking the ladder back depends on the spot's
        // flag alone.
        EXPECT_FALSE(Touch(id, nullptr)) << "touching the placed ladder takes it back";
        EXPECT_FALSE(Flag(flag));
        EXPECT_EQ(Count("item036"), 1);
        // The list is emptied directly so that the third touch meets a bare spot and a player
        // without the ladder. It also lets the next id start with exactly the one ladder that Hold
        // gives.
        Inside(game).saveData->itemDatas.clear();
        ClearRecords();
        EXPECT_TRUE(Touch(id, nullptr)) << "nothing happens without the ladder";
        EXPECT_TRUE(sounds.empty() && messages.empty());
    }
}

// Placing, taking back and placing again. Taking the lantern back clears ke034S, so that flag
// cannot be what remembers the first showing; the memory has to survive the removal, or the second
// placing would bring more than se_hook.
TEST_F(KeyEventTest, TheHookShowsItsHorrorOnlyTheFirstTime) {
    Hold("item021");
    Select("item021");
    ASSERT_FALSE(Touch("ke034", nullptr));
    ASSERT_FALSE(Touch("ke034", nullptr));  // takes the lantern back
    EXPECT_FALSE(Flag("ke034S"));
    EXPECT_EQ(Count("item021"), 1);
    ClearRecords();
    Select("item021");
    EXPECT_FALSE(Touch("ke034", nullptr));
    EXPECT_EQ(sounds, Strings{"se_hook"});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Flag("ke034S"));
}

// A wrong item at the empty hook brings the hint and is not used up, so the player can still carry
// it elsewhere.
TEST_F(KeyEventTest, TheHookWithoutTheLanternGivesItsHint) {
    Hold("item036");
    Select("item036");
    EXPECT_TRUE(Touch("ke034", nullptr));
    EXPECT_EQ(messages, Strings{"天井にフックがぶらさがっているようだ。照明でもあれば……"});
    EXPECT_EQ(Count("item036"), 1);
}

// The list counts entries, not pieces. One cup entry and 19 fillers make 20, which is full. With a
// single cup the entry disappears and item028 takes its place; with two cups the entry remains at
// count 1 and the sap would need a 21st place.
TEST_F(KeyEventTest, TheSapIsRefusedWithAFullListUnlessTheCupFreesItsSlot) {
    struct Case {
        const char* name;
        int cups;
        bool works;
    };
    for (const Case& c : {Case{"the last cup frees its slot", 1, true}, Case{"a second cup keeps the list full", 2, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty record, because the one before leaves its fillers and
        // possibly item028 behind. The ke028 flag is lowered as well, or the second case would
        // begin with the event already done.
        Inside(game).saveData = SaveData{};
        game->SetFlag("ke028", false);
        Hold("item027", c.cups);
        for (int n = 0; n < 19; ++n) {
            KeyItem filler;
            filler.keyId = "filler" + std::to_string(n);
            filler.keyCount = 1;
            Inside(game).saveData->itemDatas.push_back(filler);
        }
        Select("item027");
        ClearRecords();
        EXPECT_EQ(Touch("ke028", nullptr), !c.works);
        EXPECT_EQ(Count("item028"), c.works ? 1 : 0);
        // The cup must not be taken before the room for the sap is certain: a refused touch leaves
        // both the count of cups and the flag as they were.
        EXPECT_EQ(Count("item027"), c.works ? c.cups - 1 : c.cups) << "a refusal keeps the cup";
        EXPECT_EQ(Flag("ke028"), c.works);
        EXPECT_EQ(messages, c.works ? Strings{} : Strings{"真赤な樹液が流れている……"});
    }
}

// ke012 belongs here although the screws raise it: it is the group's flag, set by the last of
// ke012A to ke012D, and touching it as an id does nothing.
TEST_F(KeyEventTest, IdsWithoutHandlerLeaveTheTouchToTheNextSpot) {
    for (const char* id : {"ke025", "ke029", "ke050", "ke012", ""}) {
        SCOPED_TRACE(id);
        // None of these flags is among the ids being touched, so the check that the id's own flag
        // is down still speaks only about the touch.
        SetFlags({"ke042", "ke030", "ke031", "ke032"});
        EXPECT_TRUE(Touch(id, nullptr));
        EXPECT_TRUE(sounds.empty() && messages.empty());
        EXPECT_FALSE(Flag(id));
    }
}

// Holding the item that ke011 wants is not enough, the touched object has to match as well.
// Otherwise the object's own description appears and neither item nor flag changes.
TEST_F(KeyEventTest, TheRightItemOnTheWrongObjectShowsThatObjectsDescription) {
    engine::Node* safe = AddRoomObject("Event7", "kuroha_object054");
    Hold("item008");
    Select("item008");
    EXPECT_TRUE(Touch("ke011", safe));
    EXPECT_EQ(messages, Strings{"説明54"});
    EXPECT_EQ(Count("item008"), 1);
    EXPECT_FALSE(Flag("ke011"));
}

TEST_F(KeyEventTest, TheShedDoorsStepsComeAtTheirTimes) {
    engine::Node* area = OpenCloseUp("spare006");
    engine::Node* door = AddObject(area, "Event1", "kuroha_object044a", true);
    engine::Node* keyhole = door->CreateChild("Keyhole");
    keyhole->AddComponent<engine::Image>()->sprite = KeyEventSprite("kuroha_keyhole");
    engine::Node* roomDoor = AddRoomObject("Event1", "kuroha_object044");
    // The close-up's door and the picture behind it in the room are separate nodes. This link is
    // how the event reaches the second one, which has to fade along with the first.
    Inside(game).popup.linkedBackgroundObjectForPopup = roomDoor;
    EventItem event;
    event.eventLinkedObject1 = keyhole;
    Hold("item007");
    Select("item007");
    ASSERT_FALSE(Touch("ke009", door, event));
    EXPECT_EQ(sounds, Strings{"se_key2"});
    EXPECT_EQ(messages, Strings{"物置の扉のカギを開けた"});
    // The key is made of the room, the spot, the word Object and the picture's name. It names the
    // room's picture, kuroha_object044, and not the close-up's kuroha_object044a.
    EXPECT_TRUE(Flag("bg_game01_01 Event1 Object kuroha_object044"));

    // The runs add up at 60 frames a second, and each pair brackets one step. The sound falls
    // between frames 57 and 63, the fades begin between 75 and 81, and the dialog closes between
    // 252 and 264. Exact frames are left open, so small rounding does not matter.
    eng->RunFrames(57);  // 0.95 s
    EXPECT_EQ(sounds, Strings{"se_key2"});
    eng->RunFrames(6);  // 1.05 s
    EXPECT_EQ(sounds, (Strings{"se_key2", "se_dooropen"}));
    eng->RunFrames(12);  // 1.25 s
    // False for the joined condition means that neither picture has begun to fade; the check after
    // the next run asks for both.
    EXPECT_FALSE(IsFading(door->Parent()) || IsFading(roomDoor));
    eng->RunFrames(6);  // 1.35 s
    EXPECT_TRUE(IsFading(door->Parent()) && IsFading(roomDoor));
    eng->RunFrames(171);  // 4.2 s
    EXPECT_TRUE(dialog2->IsActiveSelf());
    eng->RunFrames(12);  // 4.4 s
    EXPECT_FALSE(dialog2->IsActiveSelf());
}

// ke009 has a text for each language and follows the device, while ke001 has only a Japanese one
// and shows it under English too.
TEST_F(KeyEventTest, PairsFollowThePlayersLanguageAndJapaneseOnlyTextsShowToEveryone) {
    engine::Device::SetLanguageName("English");
    engine::Node* door = AddObject(OpenCloseUp("spare006"), "Event1", "kuroha_object044a", true);
    Hold("item007");
    Select("item007");
    ASSERT_FALSE(Touch("ke009", door));
    ASSERT_FALSE(Touch("ke001", AddRoomObject("Event2", "kuroha_object009")));
    EXPECT_EQ(messages, (Strings{"You unlocked the door.", "経机掛け（きょうづくえかけ）をめくった"}));
    ClearRecords();
    // The lock is already open, so the same spot now answers true and shows the object's
    // description, again in the device's language.
    EXPECT_TRUE(Touch("ke009", door));
    EXPECT_EQ(messages, Strings{"desc44"});
}

TEST_F(KeyEventTest, TheLastDoorLocksTouchesAndHidesThePlayFrame) {
    // ke042 is the condition. Before it stands the doorway must not lock touches, or the player
    // would be stuck in a game that has not ended.
    EXPECT_TRUE(Touch("ke049", nullptr)) << "the doorway does nothing before the back door is open";
    EXPECT_FALSE(Inside(game).restrictTouchFlag);
    SetFlags({"ke042"});
    // The move buttons are hidden too, so nothing on the screen offers a way on.
    for (auto* button : {&Inside(game).refs.LeftButton, &Inside(game).refs.BackButton, &Inside(game).refs.RightButton}) {
        *button = eng->CreateNode("MoveButton");
    }
    EXPECT_FALSE(Touch("ke049", nullptr));
    EXPECT_TRUE(Inside(game).restrictTouchFlag);
    for (auto* button : {&Inside(game).refs.LeftButton, &Inside(game).refs.BackButton, &Inside(game).refs.RightButton}) {
        EXPECT_FALSE((*button)->IsActiveSelf()) << "a move button stays shown";
    }
    EXPECT_EQ(sounds, Strings{"se_move_main"});
    for (auto* area : {&Inside(game).refs.HeaderArea, &Inside(game).refs.FooterArea, &Inside(game).refs.HeaderAdArea, &Inside(game).refs.FooterAdArea}) {
        EXPECT_FALSE((*area)->IsActiveSelf());
    }
    // The lock is checked again after 7.5 seconds so that a delayed step of the ending cannot
    // release it early without being noticed.
    RunSeconds(7.5f);
    EXPECT_TRUE(Inside(game).restrictTouchFlag) << "touches stay locked until the ending releases them";
}

// The fetters come off in their close-up; the picture behind it in the room goes too, and when
// the close-up was opened without a link to it (a restored game), the room's Event13 picture is
// the one that goes.
TEST_F(KeyEventTest, TheFettersTakeTheRoomPictureAtEvent13WhenTheCloseUpHasNoLinkBehindIt) {
    engine::Node* fetters = AddObject(OpenCloseUp("spare002"), "Event1", "kuroha_object010a", true);
    engine::Node* atEvent13 = AddRoomObject("Event13", "kuroha_object010");
    // This picture has the same sprite as the one at Event13, so a search by sprite alone could
    // pick the wrong node. Only the spot's name separates them.
    engine::Node* other = AddRoomObject("Event12", "kuroha_object010");
    Inside(game).popup.linkedBackgroundObjectForPopup = {};
    SetFlags({"ke005", "ke006S", "gimmick001"});
    ASSERT_FALSE(Touch("ke006", fetters));
    EXPECT_TRUE(IsFading(atEvent13)) << "the room's picture at Event13 starts to fade at once";
    EXPECT_FALSE(IsFading(other));
    RunSeconds(1.0f);
    EXPECT_TRUE(other->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(other), 0.5f) << "no other room picture changes";
}

}  // namespace
}  // namespace kuroha::test

namespace kuroha::test {
namespace {

// The shipped table with one row's cells replaced: what the game then does follows the table.
std::string ShippedKeyEventsWith(std::string_view id, std::vector<std::pair<std::size_t, std::string>> cells) {
    const std::string shipped = test_util::ShippedTable("keyevents");
    std::string out;
    for (std::string_view row : TableReader::SplitRows(shipped)) {
        std::vector<std::string> parts;
        // The cells are views into the table's text, so they are copied into strings that can be
        // replaced one by one.
        for (std::string_view cell : TableReader::SplitCells(row)) parts.emplace_back(cell);
        if (parts[0] == id) {
            // Columns count from 0, with the id in column 0. The index is not checked, so a caller
            // must name a column that the row really has.
            for (auto& [column, text] : cells) parts[column] = text;
        }
        // The tab goes before every cell except the first, so cells a and b become "a", tab, "b",
        // and an unchanged row keeps its columns in place.
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "\t" : "") + parts[i];
        out += "\n";
    }
    return out;
}

TEST_F(KeyEventTest, ARowChangedInTheTableChangesWhatTheKeyEventDoes) {
    // Columns 1, 6 and 7 are the wanted item, the sound and the message. The checks below meet
    // each of the three changes once.
    KeyEventRows::Load(ShippedKeyEventsWith("ke002", {{1, "item005"}, {6, "se_key2"}, {7, "燭台に立てた"}}));
    engine::Node* dish = AddRoomObject("Event6", "kuroha_object006");
    Hold("item001");
    Select("item001");
    EXPECT_TRUE(Touch("ke002", dish));  // the candle the shipped row wants no longer fits
    EXPECT_FALSE(Flag("ke002"));
    EXPECT_EQ(Count("item001"), 1);
    Hold("item005");
    Select("item005");
    EXPECT_FALSE(Touch("ke002", dish));
    EXPECT_TRUE(Flag("ke002"));
    EXPECT_EQ(Count("item005"), 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"se_key2"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"燭台に立てた"}));
}

TEST_F(KeyEventTest, ARoomRuleChangedInTheTableChangesWhatTheRoomShows) {
    // Stands for a game in which no flag is set, so a rule written with "!" holds and a plain one
    // does not.
    const FlagQuery none = [](const std::string&) { return false; };
    EXPECT_EQ(FindExceptedObjectVisibility("object009", "bg_game01_01", "Event1", none), std::optional<bool>(true));
    std::string rules = test_util::ShippedTable("roomrules");
    const std::string shipped = "object009\tbg_game01_01\t\t!ke001\n";
    // The row is matched letter for letter, tabs included. If the shipped row changes, the test
    // stops here instead of calling replace with npos, which would throw.
    ASSERT_NE(rules.find(shipped), std::string::npos);
    // The new row adds a second room and turns the condition round. With no flag set, "ke001 |
    // ke007" is false where "!ke001" was true, and ke007 alone is enough to show the object in
    // spare002.
    rules.replace(rules.find(shipped), shipped.size(), "object009\tbg_game01_01,spare002\t\tke001 | ke007\n");
    RoomRules::Load(rules);
    EXPECT_EQ(FindExceptedObjectVisibility("object009", "bg_game01_01", "Event1", none), std::optional<bool>(false));
    EXPECT_EQ(FindExceptedObjectVisibility("object009", "spare002", "Event1",
                                           [](const std::string& key) { return key == "ke007"; }),
              std::optional<bool>(true));
    // object001 is named by a row this test leaves alone, while object009 is there only through
    // the replaced row. The lookup from flag to objects therefore has to follow the newly loaded
    // table.
    EXPECT_EQ(ObjectsWhoseRuleReads("ke007"), (std::vector<std::string>{"object009", "object001"}));
}

}  // namespace
}  // namespace kuroha::test
