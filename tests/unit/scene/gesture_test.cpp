// Touches on the game scene: the tap ripple, the touches the title view and the interface keep
// from the room, and the message in front that a touch advances.
#include <gtest/gtest.h>

#include "platform/particle_emitter.h"
#include "unit/scene/game_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::GameSceneTest;

constexpr const char* kMessageText = "UI/FooterArea/MessageArea/Text";
constexpr engine::Vec2 kRoomPoint{375, 700};    // the middle of the room view
constexpr engine::Vec2 kFooterPoint{375, 1169}; // on the footer's interface collider

class GestureTest : public GameSceneTest {
protected:
    // Loading the packages in the constructor means each test body already has them when it opens
    // the scene.
    GestureTest() { LoadPackages(); }

    // Opens the scene and enters play past the opening (already seen) with the monologues up.
    GameManager* EnterPlay() {
        // The save is written before the scene opens, so the scene starts with keop1 already set.
        kuroha::SaveData data;
        data.gameBoolDatas.AddOrReplace("keop1", true);
        WriteSave(data);
        GameManager* game = OpenScene();
        Click("TopView/Canvas/ContinueButton");
        // These frames let the title view go away. Right after the click it still covers the room,
        // as the test on the title view shows.
        Frames(60);
        return game;
    }

    // Press and release get a frame each, so the scene sees the finger down before it sees it
    // lifted. The last frame lets the release take effect before the caller checks anything.
    void Touch(engine::Vec2 screen) {
        engine::GestureInput::Shared().PointerDown(screen, engine::Time::SinceStart());
        Frames(1);
        engine::GestureInput::Shared().PointerUp(screen, engine::Time::SinceStart());
        Frames(1);
    }
};

TEST_F(GestureTest, EveryTouchShowsTheTapRipple) {
    OpenScene();
    engine::ParticleEmitter* ripple = Find("TapEffect")->GetComponent<engine::ParticleEmitter>();
    Touch(kRoomPoint);
    EXPECT_EQ(ripple->Bursts().size(), 1u) << "also while the title view keeps the touch from the room";
}

TEST_F(GestureTest, ATouchOnTheRoomAdvancesTheMessageInFront) {
    GameManager* game = EnterPlay();
    ASSERT_EQ(TextAt(kMessageText), "両足が固定されている……");
    Touch(kRoomPoint);
    EXPECT_EQ(TextAt(kMessageText), "おそらくここは日本のお寺だろうが、見覚えはない");
    EXPECT_FALSE(Inside(game).popup.gestureDownAndRemoveMessagePopupFlag) << "cleared when the finger is lifted";
}

TEST_F(GestureTest, TheLastMessageClosesTheAreaAndLocksTouchesBriefly) {
    GameManager* game = EnterPlay();
    // The first touch moves from the first line to the second, as in the test above, and by the
    // fourth no message is left to show.
    for (int i = 0; i < 4; ++i) Touch(kRoomPoint);
    EXPECT_FALSE(IsActive("UI/FooterArea/MessageArea"));
    EXPECT_TRUE(Inside(game).restrictTouchFlag);
    EXPECT_TRUE(IsActive("UI/FooterArea/MoveButtons/BackButton"));
    // The lock ends by itself as frames pass, so it is checked once straight after the touch and
    // again here.
    Frames(18);
    EXPECT_FALSE(Inside(game).restrictTouchFlag);
}

TEST_F(GestureTest, TouchesOnTheInterfaceLeaveTheMessageAlone) {
    EnterPlay();
    Touch(kFooterPoint);
    EXPECT_EQ(TextAt(kMessageText), "両足が固定されている……");
}

TEST_F(GestureTest, TouchesWhileTheTitleViewIsUpNeverReachTheRoom) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/ContinueButton");
    // A message must already be waiting, or the unchanged text below would prove nothing.
    ASSERT_FALSE(Inside(game).popup.popupItems.empty());
    Touch(kRoomPoint);
    EXPECT_EQ(TextAt(kMessageText), "両足が固定されている……") << "the title view still covers the room";
}

TEST_F(GestureTest, GameControllerShowsAndClosesItsMessageDialog) {
    OpenScene();
    kuroha::GameController* controller = kuroha::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->DisplayMessage("「解放条件」\nTrue Endでクリア");
    EXPECT_TRUE(IsActive("DialogCanvas/MessageDialog"));
    EXPECT_EQ(TextAt("DialogCanvas/MessageDialog/Container/MessageBlock/Message"), "「解放条件」\nTrue Endでクリア");
    Click("DialogCanvas/MessageDialog/Container/CloseButton");
    EXPECT_FALSE(IsActive("DialogCanvas/MessageDialog"));
}

}  // namespace
