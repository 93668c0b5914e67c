// Progress: what LoadProcess builds for a new game, a saved position and a save without one; the
// load repair of the held-up item; the saves; start over.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "unit/scene/game_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::GameSceneTest;

// gtest constructs a new ProgressTest for each TEST_F, so the packages are loaded before every
// test body and no member state passes between tests. A test that needs an existing save must call
// WriteSave before OpenScene, because opening the scene is what runs the load.
class ProgressTest : public GameSceneTest {
protected:
    ProgressTest() { LoadPackages(); }
};

TEST_F(ProgressTest, ANewGameBuildsTheFirstRoomAndSavesItUnsaved) {
    GameManager* game = OpenScene();
    ASSERT_NE(game, nullptr);
    kuroha::RoomManager* rooms = Rooms();
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_01");
    ASSERT_NE(rooms->CurrentParentRoom.Get(), nullptr);
    EXPECT_EQ(rooms->CurrentParentRoom->Name(), "bg_game01_01");
    EXPECT_TRUE(rooms->CurrentParentRoom->IsActiveInHierarchy());
    // Before any move the two records of the previous room differ: the last parent is already the
    // room on show, while the last room item is still empty.
    EXPECT_EQ(rooms->LastParentRoom.Get(), rooms->CurrentParentRoom.Get());
    EXPECT_TRUE(rooms->LastRoomItem.roomId.empty());

    const kuroha::SaveData saved = ReadSave();
    // A save file is written on the very first start, but with saved off. That is why
    // CheckSaveDataExist below still answers false although ReadSave finds data.
    EXPECT_FALSE(saved.saved);
    EXPECT_FALSE(saved.serizlizedGameBoolDatas.empty()) << "the first save writes the dictionaries";
    ASSERT_EQ(saved.hintDatas.size(), 2u);
    EXPECT_EQ(saved.hintDatas[0].hintId, "hint001");
    EXPECT_FALSE(saved.hintDatas[0].unlockHint);
    EXPECT_FALSE(game->CheckSaveDataExist());
}

TEST_F(ProgressTest, AContinuedGameRebuildsTheSavedLayoutAndCloseUp) {
    kuroha::SaveData data = SavedGameInCloseUp();
    // One hint is saved while the table holds two, and its title is out of date. A list size of 1
    // after the load therefore shows that the saved list was kept, and the title shows whether its
    // text was refreshed.
    kuroha::HintItem hint;
    hint.hintId = "hint002";
    hint.hintTitleEN = "an old title";
    hint.unlockHint = true;
    data.hintDatas = {hint};
    WriteSave(data);
    GameManager* game = OpenScene();
    kuroha::RoomManager* rooms = Rooms();
    ASSERT_NE(rooms->CurrentParentRoom.Get(), nullptr);
    EXPECT_EQ(rooms->CurrentParentRoom->Name(), "bg_game01_02");
    ASSERT_NE(rooms->CurrentSubRoomRect.Get(), nullptr);
    EXPECT_EQ(rooms->CurrentSubRoomRect->Name(), "bg_game01_02a");
    EXPECT_TRUE(rooms->CurrentSubRoomRect->IsActiveInHierarchy());
    EXPECT_EQ(rooms->CurrentRoomItem, data.roomManagerItem.rmCurrentRoomItem);
    EXPECT_EQ(rooms->LastRoomItem, data.roomManagerItem.rmLastRoomItem);
    EXPECT_EQ(TextAt("UI/HeaderArea/RoomNameText"), "Altar");
    ASSERT_EQ(Inside(game).saveData->hintDatas.size(), 1u) << "a continued game keeps its own hint list";
    EXPECT_EQ(Inside(game).saveData->hintDatas[0].hintTitleEN, "Door") << "texts follow the table";
    EXPECT_TRUE(Inside(game).saveData->hintDatas[0].unlockHint) << "unlocks stay";
    EXPECT_TRUE(game->CheckSaveDataExist());
    EXPECT_TRUE(Inside(game).saveData->serizlizedGameBoolDatas.empty()) << "emptied after the load";
    // The flag still reads true after the serialized string has been emptied, so flag reads during
    // play do not depend on that string.
    EXPECT_TRUE(game->GetFlag("keop1"));
}

TEST_F(ProgressTest, AReturnToTheMainViewLeavesTheRememberedCloseUpHidden) {
    kuroha::SaveData data = SavedGameInCloseUp();
    // Only the current room item goes back to the main view; the rest of the position still names
    // the close-up. The load must therefore build the close-up object, which is why the pointer is
    // not null, yet leave it inactive.
    data.roomManagerItem.rmCurrentRoomItem = data.roomManagerItem.rmLastRoomItem;
    WriteSave(data);
    OpenScene();
    kuroha::RoomManager* rooms = Rooms();
    EXPECT_EQ(rooms->CurrentRoomItem.roomId, "bg_game01_02");
    ASSERT_NE(rooms->CurrentSubRoomRect.Get(), nullptr);
    EXPECT_FALSE(rooms->CurrentSubRoomRect->IsActiveSelf());
}

// Touches in the first room save with saved set but without a position: the next start goes
// the new-game way, keeping flags and inventory, and the opening is not shown again.
TEST_F(ProgressTest, ASaveWithoutAPositionLoadsTheNewGameWayKeepingFlagsAndItems) {
    kuroha::SaveData data;
    data.saved = true;
    for (const std::string& flag : scene_test::kFirstStartFlags) data.gameBoolDatas.AddOrReplace(flag, true);
    data.gameBoolDatas.AddOrReplace("keM01", true);
    kuroha::KeyItem key;
    key.keyId = "item001";
    key.keyCount = 2;
    data.itemDatas = {key};
    kuroha::HintItem unlocked;
    unlocked.hintId = "hint001";
    unlocked.unlockHint = true;
    // hint001 is also the first entry of the table, so the checks on size and on entry 0 below
    // tell a rebuilt list (two entries, first one locked) from the saved one (one entry,
    // unlocked).
    data.hintDatas = {unlocked};
    WriteSave(data);
    GameManager* game = OpenScene();
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_TRUE(game->GetFlag("keop1"));
    ASSERT_EQ(Inside(game).saveData->itemDatas.size(), 1u);
    EXPECT_EQ(Inside(game).saveData->itemDatas[0].keyCount, 2);
    ASSERT_EQ(Inside(game).saveData->hintDatas.size(), 2u) << "the hint list is the table again";
    EXPECT_FALSE(Inside(game).saveData->hintDatas[0].unlockHint);
    EXPECT_TRUE(Inside(game).saveData->saved) << "the first save leaves saved as it was";
    // The opening could only be judged after play is entered from the top view, so the click comes
    // before the checks on the story window and on the popup list.
    Click("TopView/Canvas/ContinueButton");
    EXPECT_FALSE(Find("WindowCanvas/PopupDialogStory")->IsActiveSelf());
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
}

TEST_F(ProgressTest, LoadingUndoesAHeldUpItem) {
    // The repair acts on one pair only: ke025 set with ke025S clear is swapped to ke025 clear with
    // ke025S set. The pairs true/true and false/true come back exactly as saved.
    struct Case {
        const char* name;
        bool ke025, ke025S;
        bool wantKe025, wantKe025S;
    };
    const Case cases[] = {
        {"held up when saved", true, false, false, true},
        {"both set", true, true, true, true},
        {"not held", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kuroha::SaveData data = SavedGameInCloseUp();
        data.gameBoolDatas.AddOrReplace("ke025", c.ke025);
        data.gameBoolDatas.AddOrReplace("ke025S", c.ke025S);
        WriteSave(data);
        // The scene is opened again for each row, after that row's save is written, and the
        // pointer is taken anew instead of being carried over from the previous scene.
        GameManager* game = OpenScene();
        EXPECT_EQ(game->GetFlag("ke025"), c.wantKe025);
        EXPECT_EQ(game->GetFlag("ke025S"), c.wantKe025S);
    }
}

TEST_F(ProgressTest, ASavedRoomThatCannotBeBuiltFallsBackToTheFirstRoom) {
    kuroha::SaveData data = SavedGameInCloseUp();
    // Only the parent room name is broken; the current room item still names the close-up. The
    // check on CurrentRoomItem below thus proves that the fallback resets the item as well as the
    // room object.
    data.roomManagerItem.rmCurrentParentRoomName = "bg_game09_09";
    WriteSave(data);
    // The capture has to exist before OpenScene, since the message is logged during the load.
    engine::LogCapture log;
    GameManager* game = OpenScene();
    EXPECT_TRUE(log.Contains("GameManager: [bg_game09_09] the saved room cannot be built; play goes on from bg_game01_01"));
    ASSERT_NE(Rooms()->CurrentParentRoom.Get(), nullptr);
    EXPECT_EQ(Rooms()->CurrentParentRoom->Name(), "bg_game01_01");
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_TRUE(game->GetFlag("keop1")) << "the progress stays";
}

TEST_F(ProgressTest, InventoryTextsFollowTheTableWhileCountsStay) {
    kuroha::SaveData data = SavedGameInCloseUp();
    kuroha::KeyItem known;
    known.keyId = "item001";
    known.keyNameEN = "an old name";
    known.keyCount = 3;
    kuroha::KeyItem unknown;
    unknown.keyId = "item099";
    unknown.keyNameEN = "kept as saved";
    unknown.keyCount = 1;
    data.itemDatas = {known, unknown};
    WriteSave(data);
    GameManager* game = OpenScene();
    ASSERT_EQ(Inside(game).saveData->itemDatas.size(), 2u);
    EXPECT_EQ(Inside(game).saveData->itemDatas[0].keyNameEN, "Key");
    // The save never set this description, so its text can only come from the table.
    EXPECT_EQ(Inside(game).saveData->itemDatas[0].keyDescriptionJP, "古い鍵");
    EXPECT_EQ(Inside(game).saveData->itemDatas[0].keyCount, 3);
    // An item the table does not know is neither dropped nor blanked: its entry stays in place
    // with the saved text.
    EXPECT_EQ(Inside(game).saveData->itemDatas[1].keyNameEN, "kept as saved");
}

TEST_F(ProgressTest, ARegularSaveMarksTheGameSavedAndWritesTheFlags) {
    GameManager* game = OpenScene();
    game->SetFlag("ke001", true);
    game->SaveProcess(false);
    kuroha::SaveData saved = ReadSave();
    EXPECT_TRUE(saved.saved);
    // TryGet returns an optional, so comparing with an optional holding true fails both for a
    // missing key and for a stored false.
    EXPECT_EQ(saved.gameBoolDatas.TryGet("ke001"), std::optional<bool>(true));
    EXPECT_TRUE(game->CheckSaveDataExist());
}

// A player who has not left the first room yet has made no move, the only step that records the
// position; her save must still hold it, or the next start takes the new-game path and her
// unlocked hints go back to locked.
TEST_F(ProgressTest, ASaveBeforeTheFirstMoveHoldsThePositionAndContinuesWithItsHints) {
    GameManager* game = OpenScene();
    ASSERT_FALSE(Inside(game).saveData->hintDatas.empty());
    // A new game starts with this hint locked, so finding it unlocked after the second OpenScene
    // means the value came through the save file.
    Inside(game).saveData->hintDatas[0].unlockHint = true;
    game->SaveProcess(false);
    const kuroha::SaveData saved = ReadSave();
    EXPECT_EQ(saved.roomManagerItem.rmCurrentRoomItem.roomId, "bg_game01_01");

    GameManager* again = OpenScene();  // the next start, on the same data folder
    ASSERT_NE(again, nullptr);
    ASSERT_FALSE(Inside(again).saveData->hintDatas.empty());
    EXPECT_TRUE(Inside(again).saveData->hintDatas[0].unlockHint);
}

// Each move saves the position by itself: a player who quits in a close-up continues there.
TEST_F(ProgressTest, EveryMoveSavesThePositionItReached) {
    GameManager* game = OpenScene();
    // No SaveProcess call appears in this test, so every position read below depends on the moves
    // saving by themselves, which needs AutoSave to be on.
    ASSERT_TRUE(Inside(game).AutoSave);
    game->SetFlag("ke006", true);
    game->MoveMainRoom("bg_game01_02");
    // The move to another main room gets ten frames before its save is read. The close-up move
    // below gets none, so its save must be on disk by the time MoveSubRoom returns.
    Frames(10);
    kuroha::SaveData saved = ReadSave();
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.roomManagerItem.rmCurrentRoomItem.roomId, "bg_game01_02");
    EXPECT_EQ(saved.roomManagerItem.rmCurrentParentRoomName, "bg_game01_02");

    game->MoveSubRoom("bg_game01_02a");
    saved = ReadSave();
    EXPECT_EQ(saved.roomManagerItem.rmCurrentRoomItem.roomId, "bg_game01_02a");
    EXPECT_EQ(saved.roomManagerItem.rmCurrentSubRoomRectName, "bg_game01_02a");
    // Entering the close-up pushes the main view into the last room item: bg_game01_02 becomes the
    // last one and bg_game01_02a the current one.
    EXPECT_EQ(saved.roomManagerItem.rmLastRoomItem.roomId, "bg_game01_02");

    GameManager* again = OpenScene();  // the next start, on the same data folder
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_02a");
}

TEST_F(ProgressTest, TheStartOverSaveNeitherSerializesNorMarksSaved) {
    GameManager* game = OpenScene();
    // The string is taken after the scene has opened, because the first start already serializes.
    // Comparing with this copy shows that SaveProcess(true) leaves it alone even though a flag has
    // changed since.
    const std::string before = Inside(game).saveData->serizlizedGameBoolDatas;
    game->SetFlag("ke001", true);
    game->SaveProcess(true);
    EXPECT_EQ(Inside(game).saveData->serizlizedGameBoolDatas, before);
    EXPECT_FALSE(ReadSave().saved);
}

TEST_F(ProgressTest, ReadingAFlagThatWasNeverSetAddsItAsFalseToTheNextSave) {
    GameManager* game = OpenScene();
    // GetFlag is not a pure read: a missing key is inserted as false. The check below expects an
    // optional holding false, which an absent key would not satisfy.
    EXPECT_FALSE(game->GetFlag("ke040"));
    game->SaveProcess(false);
    EXPECT_EQ(ReadSave().gameBoolDatas.TryGet("ke040"), std::optional<bool>(false));
}

TEST_F(ProgressTest, StartOverWipesProgressButKeepsFourPuzzleStates) {
    WriteSave(SavedGameInCloseUp());
    engine::Prefs& prefs = engine::GetPrefs();
    for (int i = 1; i <= 16; ++i) {
        // The number is padded to three digits, so 1 gives kurohaSGMK001 and 10 gives
        // kurohaSGMK010.
        const std::string key = std::string("kurohaSGMK") + (i < 10 ? "00" : "0") + std::to_string(i);
        prefs.SetString(key, "state");
    }
    GameManager* game = OpenScene();
    game->AllInitProcess();
    for (int i = 1; i <= 16; ++i) {
        const std::string key = std::string("kurohaSGMK") + (i < 10 ? "00" : "0") + std::to_string(i);
        // Only keys 002, 007, 008 and 014 survive; the other twelve must be gone. HasKey tests
        // presence, so the stored text itself does not matter.
        const bool kept = i == 2 || i == 7 || i == 8 || i == 14;
        EXPECT_EQ(prefs.HasKey(key), kept) << key;
    }
    EXPECT_FALSE(Inside(game).saveData->saved);
    EXPECT_EQ(Inside(game).saveData->gameBoolDatas.size(), 0u);
    EXPECT_TRUE(Inside(game).saveData->roomManagerItem.rmCurrentParentRoomName.empty());
    // AllInitProcess writes the file itself, as no save is requested here. The wiped state is
    // therefore checked twice, in memory and on disk, and the hint list on disk is empty rather
    // than refilled from the table.
    const kuroha::SaveData saved = ReadSave();
    EXPECT_FALSE(saved.saved);
    EXPECT_TRUE(saved.roomManagerItem.rmCurrentParentRoomName.empty());
    EXPECT_TRUE(saved.hintDatas.empty());
}

TEST_F(ProgressTest, TheIntegerDictionaryRoundTripsEmpty) {
    GameManager* game = OpenScene();
    game->SaveProcess(false);
    kuroha::SaveData saved = ReadSave();
    auto ints = kuroha::DictionaryExtensions::LoadDict(saved.gameIntDatas, saved.serizlizedGameIntDatas);
    // An empty dictionary must load as a success with zero entries, not as an error. The assertion
    // stops the test before the result is dereferenced if loading failed.
    ASSERT_TRUE(ints.Ok());
    EXPECT_EQ(ints->size(), 0u);
}

}  // namespace
