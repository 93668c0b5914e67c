// The game scene's bootstrap and title view: wiring, the title buttons with the start-over
// question, the start of play, the curtain transition, the touch lock and the back key.
#include <cmath>

#include <gtest/gtest.h>

#include "effects/fade_controller.h"
#include "narrative/story_controller.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "unit/scene/game_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::GameSceneTest;

// Opens the game scene, presses its buttons or calls the manager directly, steps a counted number
// of frames, and then reads node activity, texts, music, the save and the manager's inner state
// through Inside(game). What a press does at once (flags, story, queued monologues) is checked
// apart from what waits for the sixtieth frame, such as hiding TopView and changing the track. A
// save, a language or a screen size that the opening scene should meet is put in place before
// OpenScene. Frame counts add up within a test, so an extra Frames call shifts every later check.
constexpr const char* kStoryDialog = "WindowCanvas/PopupDialogStory";
constexpr const char* kInitDialog = "DialogCanvas/InitDialog";
constexpr const char* kInitLabel = "DialogCanvas/InitDialog/Container/ConstInitLabel";
constexpr const char* kMessageText = "UI/FooterArea/MessageArea/Text";

class TitleTest : public GameSceneTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the packages are loaded again
    // before each test body opens a scene.
    TitleTest() { LoadPackages(); }

    // Looks the node up on each call instead of keeping a pointer, so it still finds the right
    // controller after a test opens the scene again in a loop. The result is null if the node or
    // its component is absent.
    kuroha::StoryController* Story() const {
        engine::Node* node = Find("WindowCanvas/PopupDialogStory/Container/StoryItems/Text");
        return node ? node->GetComponent<kuroha::StoryController>() : nullptr;
    }
};

TEST_F(TitleTest, WiringShowsTheTitleViewOverTheFirstRoomWithDialogsHidden) {
    GameManager* game = OpenScene();
    ASSERT_NE(game, nullptr);
    // Compares addresses: the manager has to sit on the ClassKeeper node itself, not merely
    // somewhere in the scene.
    EXPECT_EQ(&game->Owner(), Find("ClassKeeper"));
    EXPECT_TRUE(IsActive("ClassKeeper"));
    EXPECT_TRUE(IsActive("TopView"));
    EXPECT_FALSE(IsActive(kStoryDialog));
    EXPECT_FALSE(IsActive(kInitDialog));
    EXPECT_FALSE(IsActive("DialogCanvas/FinishDialog"));
    EXPECT_TRUE(Inside(game).restrictTouchFlag) << "the room takes no touches while the title view is up";
    ASSERT_NE(Rooms(), nullptr);
    // The room view hangs its layouts under this node, and the current room is found there as a
    // child named by its room id.
    EXPECT_EQ(Rooms()->BaseRoom.Get(), Find("Rooms"));
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_NE(Find("Rooms/bg_game01_01"), nullptr);
    EXPECT_EQ(TextAt("UI/HeaderArea/RoomNameText"), "Side Chamber");
    // The wired reference must be the very Animation on the Curtain node, since later tests ask
    // this reference which clip is playing.
    EXPECT_EQ(Inside(game).refs.curtain.Get(), Find("Curtain")->GetComponent<engine::Animation>());
}

TEST_F(TitleTest, WiringShowsThePackagePicturesOfTheTitleAndTheCurtain) {
    OpenScene();
    const engine::Image* top = Find("TopView/Canvas/BackgroundImage")->GetComponent<engine::Image>();
    ASSERT_TRUE(top->HasSprite());
    EXPECT_EQ(top->SpriteName(), "kuroha_bg_top");
    // The title picture is anchored at its corner while the curtain halves below are anchored at
    // their centre, so the two kinds of sprite must not share one pivot setting.
    EXPECT_EQ(top->sprite->pivot, (engine::Vec2{0.0f, 0.0f}));
    for (const char* half : {"Curtain/Curt1", "Curtain/Curt2"}) {
        SCOPED_TRACE(half);
        const engine::SpriteRenderer* renderer = Find(half)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer->sprite, nullptr);
        // Index 12 of "Curtain/Curt1" is its final digit: "Curtain/" fills 0 to 7 and "Curt" 8 to
        // 11. Renaming either node on this path shifts the index and picks the wrong expected
        // picture.
        EXPECT_EQ(renderer->SpriteName(), half[12] == '1' ? "kuroha_curtain01" : "kuroha_curtain02");
        EXPECT_EQ(renderer->sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
        // At this density 1334 pixels, the design height, span 1334 / 133.4 = 10 world units,
        // which is twice the camera's orthographic size of 5 in the design frame.
        EXPECT_FLOAT_EQ(renderer->sprite->pixelsPerUnit, 133.4f);
        EXPECT_EQ(renderer->sprite->rect.width, 8.0f) << "the whole texture";
    }
}

TEST_F(TitleTest, StartWithoutSavedProgressBeginsPlayAtOnce) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/StartButton");
    EXPECT_FALSE(IsActive(kInitDialog));
    // This index names the pending transition: 1 for the start of play here, 3 for the home scene
    // in a later test, and 0 once nothing is waiting.
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 1);
    // No frame has been stepped yet, so the story opens with the press itself and not with the end
    // of the curtain second.
    EXPECT_TRUE(Find(kStoryDialog)->IsActiveSelf());
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->storyId, "story001");
    for (const std::string& flag : scene_test::kFirstStartFlags) EXPECT_TRUE(game->GetFlag(flag)) << flag;
    EXPECT_TRUE(game->GetFlag("keM01"));
    // The room's touches are released by the press too, although the title view stays up until the
    // transition is carried out.
    EXPECT_FALSE(Inside(game).restrictTouchFlag);
}

TEST_F(TitleTest, StartInTheFirstRoomQueuesTheFourMonologuesLastFirst) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/StartButton");
    // The four monologues share a single queue entry, so the queue's size is 1 and the texts are
    // counted inside that entry.
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 1u);
    const kuroha::PopupItem& entry = Inside(game).popup.popupItems.back();
    EXPECT_EQ(entry.popupType, static_cast<int32_t>(kuroha::PopupType::Monologue));
    // The order is that of the stored list, the reverse of the reading order: the fourth string is
    // the one that the footer shows first.
    const std::vector<std::string> expected = {"一刻も早く夫を見つけ出してこの施設から脱出しよう",
                                               "まずは拘束具を外して、周囲を詳しく調べる必要がある",
                                               "おそらくここは日本のお寺だろうが、見覚えはない", "両足が固定されている……"};
    EXPECT_EQ(entry.popupCustomTextList, expected);
    EXPECT_EQ(TextAt(kMessageText), "両足が固定されている……") << "the last message is read first";
}

// The question's text follows the device language; nothing else happens until it is answered.
TEST_F(TitleTest, StartWithSavedProgressAsksFirstInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* question;
    };
    // French stands for a language without its own text and must fall back to the English
    // question.
    const Case cases[] = {
        {"Japanese", "セーブデータを削除して\n最初からやり直しますか？"},
        {"English", "Would you like to delete the save data and start over from the beginning?"},
        {"French", "Would you like to delete the save data and start over from the beginning?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::SetLanguageName(c.language);
        // Each round writes the save afresh and then opens a new scene, so no answer or dialog
        // state carries over from the language before.
        WriteSave(SavedGameInCloseUp());
        GameManager* game = OpenScene();
        Click("TopView/Canvas/StartButton");
        EXPECT_TRUE(IsActive(kInitDialog));
        EXPECT_EQ(TextAt(kInitLabel), c.question);
        // With the question open no transition is pending; the index would be 1 if play had been
        // started behind the dialog.
        EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 0);
        EXPECT_FALSE(Find(kStoryDialog)->IsActiveSelf());
        EXPECT_TRUE(Inside(game).restrictTouchFlag);
    }
}

TEST_F(TitleTest, CancelClosesTheQuestionAndChangesNothing) {
    WriteSave(SavedGameInCloseUp());
    GameManager* game = OpenScene();
    // A copy by value, so the comparison below still sees the old data if the manager changes its
    // own.
    const kuroha::SaveData before = *Inside(game).saveData;
    // The file is compared as well as the data in memory, because either could be changed without
    // the other. Reading it relies on the save written above.
    const std::string fileBefore = *engine::ReadFile(kuroha::Saver::GetFilePath("SKUROHA"));
    Click("TopView/Canvas/StartButton");
    Click("DialogCanvas/InitDialog/Container/Button2");
    // Ninety frames outlast the sixty of a curtain transition, so one started by mistake would
    // have hidden the title view before the checks below.
    Frames(90);
    EXPECT_FALSE(IsActive(kInitDialog));
    EXPECT_TRUE(IsActive("TopView"));
    EXPECT_EQ(*Inside(game).saveData, before);
    EXPECT_EQ(*engine::ReadFile(kuroha::Saver::GetFilePath("SKUROHA")), fileBefore);
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_02a");
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 0);
}

TEST_F(TitleTest, OkStartsOverWithTheOpeningStoryInTheFirstRoom) {
    WriteSave(SavedGameInCloseUp());
    GameManager* game = OpenScene();
    Click("TopView/Canvas/StartButton");
    Click("DialogCanvas/InitDialog/Container/Button1");
    EXPECT_FALSE(IsActive(kInitDialog));
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 1);
    // The reset, the room change and the flags are all checked before a frame runs, so OK must do
    // them within the click.
    EXPECT_FALSE(Inside(game).saveData->saved);
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_01");
    EXPECT_TRUE(Find(kStoryDialog)->IsActiveSelf()) << "a started-over game shows the opening again";
    EXPECT_TRUE(game->GetFlag("keop1"));
    EXPECT_EQ(Inside(game).popup.popupItems.size(), 1u);
    // The old layout still counts as a child of Rooms until this frame ends; without the step the
    // count below could include both rooms.
    Frames(1);
    EXPECT_EQ(Find("Rooms")->ChildCount(), 1u) << "the old layout is gone at the end of the frame";
}

TEST_F(TitleTest, StartTwiceWithinTheCurtainSecondRunsOneTransitionAndOneStory) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/StartButton");
    Frames(10);
    // A story started again would set its countdown back, so an unchanged value after the second
    // press shows that the press was ignored.
    const float countdownBefore = Story()->timeForStart;
    Click("TopView/Canvas/StartButton");
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 1);
    EXPECT_TRUE(Inside(game).title.pushForButtonAction) << "the first curtain keeps running";
    EXPECT_FLOAT_EQ(Story()->timeForStart, countdownBefore) << "the story was not started again";
    EXPECT_EQ(Inside(game).popup.popupItems.size(), 1u) << "the monologues were queued once";
    // Counted from the first press: 10 + 49 = 59 frames leave the title view up, and the next one
    // makes 60. Had the second press restarted the second, the view would stay until frame 70.
    Frames(49);
    EXPECT_TRUE(IsActive("TopView"));
    Frames(1);
    EXPECT_FALSE(IsActive("TopView")) << "carried out one second after the first press";
}

// The press lands between frames; the curtain starts in the next frame and the transition is
// carried out in the sixtieth frame from there (one second at 60 frames a second).
TEST_F(TitleTest, TheCurtainCoversTheSwitchForExactlyOneSecond) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/StartButton");
    Frames(1);
    EXPECT_TRUE(Inside(game).title.pushForButtonAction);
    EXPECT_TRUE(Inside(game).refs.curtain->IsPlaying("CurtainClosure"));
    // Frames 2 to 59 of the transition: the pending index and the title view must both last until
    // the final step.
    Frames(58);
    EXPECT_TRUE(IsActive("TopView"));
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 1);
    Frames(1);
    EXPECT_FALSE(IsActive("TopView"));
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 0);
    EXPECT_FALSE(Inside(game).title.pushForButtonAction);
    // The timer is set back to a full second when the transition is carried out, so the next one
    // starts from the same value.
    EXPECT_FLOAT_EQ(Inside(game).title.timeForButtonAction, 1.0f);
    EXPECT_TRUE(Inside(game).refs.curtain->IsPlaying("CurtainOpen"));
    EXPECT_TRUE(IsActive("UI/HeaderArea"));
    EXPECT_TRUE(IsActive("UI/FooterArea"));
}

TEST_F(TitleTest, EnteringPlaySwitchesFromTheTitleMusicToThePlayMusic) {
    OpenScene();
    Frames(1);
    kuroha::BgmManager* bgm = kuroha::BgmManager::Instance();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_main");
    // Without a save, Continue starts a new game and opens the story; the change of track must
    // come about even with that dialog up.
    Click("TopView/Canvas/ContinueButton");
    Frames(60);
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_game01");
}

// The menu's Exit (and the ending dialog's finish button) closes the curtain over the room for
// one second and opens it on the title view with the title music.
TEST_F(TitleTest, BackToTheTitleViewPlaysTheTitleMusicUnderTheOpeningCurtain) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/ContinueButton");
    // The start of play has to be carried out first. A transition that is still pending keeps its
    // way, so ButtonClickForHome would be ignored before these 60 frames have passed.
    Frames(60);
    kuroha::BgmManager* bgm = kuroha::BgmManager::Instance();
    ASSERT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_game01");
    ASSERT_FALSE(IsActive("TopView"));

    game->ButtonClickForHome();
    Frames(1);
    EXPECT_TRUE(Inside(game).refs.curtain->IsPlaying("CurtainClosure"));
    Frames(58);
    // After 1 + 58 = 59 frames the room's view and music are still in place; both change together
    // in the sixtieth.
    EXPECT_FALSE(IsActive("TopView"));
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_game01");
    Frames(1);
    EXPECT_TRUE(IsActive("TopView"));
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_main");
    EXPECT_TRUE(Inside(game).refs.curtain->IsPlaying("CurtainOpen"));
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 0);
    EXPECT_FLOAT_EQ(Inside(game).title.timeForButtonAction, 1.0f);
    // ButtonClickForHome leads back to the title view within the same scene, unlike
    // ButtonClickForGameHome, which leaves for "Home".
    EXPECT_EQ(engine->SceneName(), "Game");
}

// The way to the home scene: the same curtain second, then the title view is shown and the scene
// switches to "Home" at the end of that frame.
TEST_F(TitleTest, ToTheHomeSceneTheCurtainClosesForOneSecondAndTheSceneSwitches) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/ContinueButton");
    Frames(60);
    game->ButtonClickForGameHome();
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 3);
    game->ButtonClickForHome();
    // The second call comes while index 3 is waiting and must not replace it, or the scene below
    // would stay "Game".
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 3) << "a pending transition keeps its way";
    Frames(59);
    EXPECT_EQ(engine->SceneName(), "Game");
    EXPECT_FALSE(IsActive("TopView"));
    Frames(1);
    // From here on the engine alone is asked, because game belongs to the scene that has just been
    // left.
    EXPECT_EQ(engine->SceneName(), "Home");
}

// A replay from the title view's ending buttons: one curtain second, then the chosen ending's
// story over the covered screen, its picture in the ending dialog, the ending music, the game
// view hidden and the room's touches held.
TEST_F(TitleTest, TheEndingTransitionOpensTheChosenEndingsStoryAndPicture) {
    struct Case {
        int32_t selectedEnding;
        const char* story;
        const char* firstLine;
        const char* picture;
    };
    // The numbers run one ahead of the selection: ending 1 opens story002 with picture ending02.
    // The picture ending01 is the background that all three stories share, checked further down.
    const Case kCases[] = {{1, "story002", "We left together.", "kuroha_bg_ending02"},
                           {2, "story003", "I left alone.", "kuroha_bg_ending03"},
                           {3, "story004", "I never left.", "kuroha_bg_ending04"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.story);
        GameManager* game = OpenScene();
        Frames(1);
        ASSERT_TRUE(IsActive("TopView"));
        // WatchEnding takes no argument, so the choice travels through this field and has to be
        // set before the call.
        Inside(game).title.selectedEnding = c.selectedEnding;
        game->WatchEnding();
        Frames(59);
        EXPECT_TRUE(IsActive("TopView"));
        // Unlike the start of play, where the story opens on the press, an ending's story waits
        // for the curtain second to pass.
        EXPECT_FALSE(Find(kStoryDialog)->IsActiveSelf());
        Frames(1);
        EXPECT_FALSE(IsActive("TopView"));
        EXPECT_FALSE(IsActive("UI/HeaderArea"));
        EXPECT_FALSE(IsActive("UI/FooterArea"));
        for (const char* button : {"LeftButton", "BackButton", "RightButton"}) {
            // The footer above the buttons is already inactive, so each button's own switch is
            // read; they must stay hidden even when the footer is shown again.
            EXPECT_FALSE(Find(std::string("UI/FooterArea/MoveButtons/") + button)->IsActiveSelf()) << button;
        }
        EXPECT_TRUE(Inside(game).restrictTouchFlag);
        EXPECT_EQ(kuroha::BgmManager::Instance()->CurrentTrackName(), "kuroha_bgm_game02");
        EXPECT_TRUE(Inside(game).refs.curtain->IsPlaying("CurtainOpen"));
        engine::Image* overlay = Find("UI/FadeDialog1")->GetComponent<engine::Image>();
        EXPECT_TRUE(overlay->Enabled());
        // The overlay is fully opaque, so the opening curtain uncovers neither the room nor the
        // title view behind the story.
        EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);

        EXPECT_TRUE(Find(kStoryDialog)->IsActiveSelf());
        EXPECT_EQ(Story()->storyId, c.story);
        ASSERT_FALSE(Story()->scenarioList.empty());
        // Compares the entire first entry, so an additional line in it fails the test as much as a
        // wrong one.
        EXPECT_EQ(Story()->scenarioList[0].List, std::vector<std::string>{c.firstLine});
        engine::Node* storyBackground = Find("WindowCanvas/PopupDialogStory/Container/Background/Image");
        EXPECT_EQ(storyBackground->GetComponent<engine::Image>()->SpriteName(), "kuroha_bg_ending01");
        engine::Node* picture = Find("WindowCanvas/PopupDialogEnding/Container/Background/Image");
        EXPECT_EQ(picture->GetComponent<engine::Image>()->SpriteName(), c.picture);
        EXPECT_FALSE(Find("WindowCanvas/PopupDialogEnding")->IsActiveSelf()) << "shown when the story closes";
    }
}

TEST_F(TitleTest, ContinueWithoutSavedProgressStartsANewGame) {
    GameManager* game = OpenScene();
    Click("TopView/Canvas/ContinueButton");
    EXPECT_FALSE(IsActive(kInitDialog));
    EXPECT_TRUE(Find(kStoryDialog)->IsActiveSelf());
    EXPECT_EQ(Inside(game).title.selectButtonIndexForPopup, 1);
}

TEST_F(TitleTest, ContinueWithSavedProgressStartsPlayWithoutTheOpening) {
    WriteSave(SavedGameInCloseUp());
    GameManager* game = OpenScene();
    Click("TopView/Canvas/ContinueButton");
    EXPECT_FALSE(Find(kStoryDialog)->IsActiveSelf());
    // The opening monologues belong to a new game; a continued one must leave the queue empty.
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
    Frames(60);
    EXPECT_FALSE(IsActive("TopView"));
    // The room from the save is still current after the transition, so entering play does not send
    // the player back to the first room.
    EXPECT_EQ(Rooms()->CurrentRoomItem.roomId, "bg_game01_02a");
}

// 0.3 s at 1/60 s a frame: the 18th frame reaches it.
TEST_F(TitleTest, TheTouchLockAfterPopupsLastsPointThreeSeconds) {
    GameManager* game = OpenScene();
    Inside(game).restrictTouchFlag = true;
    Inside(game).spaceFlag = true;
    // The time counts up from zero: 17 frames give about 0.283 s, still below the limit, and the
    // 18th gives 0.3 s. Both flags then drop together and the time returns to zero for the next
    // lock.
    Inside(game).spaceTime = 0.0f;
    Frames(17);
    EXPECT_TRUE(Inside(game).restrictTouchFlag);
    EXPECT_TRUE(Inside(game).spaceFlag);
    Frames(1);
    EXPECT_FALSE(Inside(game).restrictTouchFlag);
    EXPECT_FALSE(Inside(game).spaceFlag);
    EXPECT_FLOAT_EQ(Inside(game).spaceTime, 0.0f);
}

TEST_F(TitleTest, TheTouchLockDoesNotRunWithoutTheRestriction) {
    GameManager* game = OpenScene();
    Inside(game).restrictTouchFlag = false;
    Inside(game).spaceFlag = true;
    // Thirty frames are half a second, well past the 0.3 s limit, so a lock that ran at all would
    // have cleared the flag by now.
    Frames(30);
    EXPECT_TRUE(Inside(game).spaceFlag) << "only a restricted room counts down";
    EXPECT_FLOAT_EQ(Inside(game).spaceTime, 0.0f);
}

TEST_F(TitleTest, TheBackKeyOnTheTitleViewAsksToFinish) {
    engine::Device::SetLanguageName("Japanese");
    OpenScene();
    // The key is reported between frames and is acted on in the next one, hence the single frame
    // before the check.
    engine::Input::ReportBack();
    Frames(1);
    EXPECT_TRUE(IsActive("DialogCanvas/FinishDialog"));
    EXPECT_EQ(TextAt("DialogCanvas/FinishDialog/Container/ConstFinishLabel"), "アプリを終了しますか？");
}

TEST_F(TitleTest, TheBackKeyDuringPlayDoesNothing) {
    OpenScene();
    Click("TopView/Canvas/ContinueButton");
    // The title view must be gone before the key is reported, since the same key opens the finish
    // dialog while it is up.
    Frames(60);
    engine::Input::ReportBack();
    Frames(1);
    EXPECT_FALSE(IsActive("DialogCanvas/FinishDialog"));
}

TEST_F(TitleTest, StableAspectKeepsTheDesignWidthOnTallScreens) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        float size;
    };
    const float designRatio = 1334.0f / 750.0f;
    // The size grows only on screens taller than the design ratio of about 1.779. The phone's
    // ratio is 2400 / 1080 = 2.222, which gives 5 x 2.222 / 1.779, about 6.25; the tablet's 1.333
    // is below it and keeps 5.
    const Case cases[] = {
        {"design frame", {750, 1334}, 5.0f},
        {"tall phone", {1080, 2400}, 5.0f * (2400.0f / 1080.0f) / designRatio},
        {"tablet", {1536, 2048}, 5.0f},
    };
    GameManager* game = OpenScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->SetScreenSize(c.screen);
        // Called by hand after each change of screen size, so one open scene serves all the cases.
        game->StableAspect();
        EXPECT_NEAR(Inside(game).refs.mainCamera->orthographicSize, c.size, 1e-5f);
    }
}

// The curtain is drawn for the design frame; on a taller or a wider screen it grows evenly so the
// closed curtain still covers the whole view (and the open halves leave it).
TEST_F(TitleTest, TheCurtainGrowsToCoverTallerAndWiderScreens) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        float scale;
    };
    // The phone is too tall by 2.222 / 1.779, about 1.249, and the tablet too wide by 0.75 /
    // 0.562, about 1.334. Whichever side exceeds the design frame sets the scale.
    const Case cases[] = {
        {"design frame", {750, 1334}, 1.0f},
        {"tall phone", {1080, 2400}, (2400.0f / 1080.0f) / (1334.0f / 750.0f)},
        {"tablet", {1536, 2048}, (1536.0f / 2048.0f) / (750.0f / 1334.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is set before the scene opens because the curtain's scale is read straight
        // afterwards, with no further call to fit it.
        engine->SetScreenSize(c.screen);
        OpenScene();
        const engine::Vec3 scale = Find("Curtain")->LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale, 1e-4f);
    }
}

TEST_F(TitleTest, FadeRequestsReachTheFadeOverlay) {
    GameManager* game = OpenScene();
    engine::Image* overlay = Find("UI/FadeDialog1")->GetComponent<engine::Image>();
    // Both requests take effect within the call: no frame is stepped between a request and its
    // check.
    game->StartFadeAnimation(GameManager::FADE_OUT_IM);
    EXPECT_TRUE(overlay->Enabled());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    game->StartFadeAnimation(GameManager::FADE_IN_IM);
    EXPECT_FALSE(overlay->Enabled());
    game->StartFadeAnimation(99);
    EXPECT_FALSE(overlay->Enabled()) << "an unknown request changes nothing";
}

TEST_F(TitleTest, DelayMethodCallsTheActionOnceAfterTheWait) {
    GameManager* game = OpenScene();
    int calls = 0;
    game->DelayMethod(0.5f, [&calls] { ++calls; });
    // Half a second is 30 frames. The checks look at 29 and at 31, which leaves room for rounding
    // in the summed frame times to move the call by a frame.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    // A further second shows that the action is dropped after its call and does not repeat every
    // half second.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TitleTest, TheSceneTemplateHasEveryWiredPath) {
    engine::Resources resources(std::string(KUROHA_SOURCE_DIR) + "/resources");
    // The builder holds resources by reference, so resources must outlive every scene load that
    // uses this builder.
    engine->SetSceneBuilder([&resources](std::string_view name, engine::Node& root) {
        return kuroha::BuildGameScene(resources, name, root);
    });
    ASSERT_TRUE(engine->LoadSceneNow("Game"));
    // The list comes from the controller itself, so a path newly wired there is checked here
    // without a change to the test.
    for (const std::string& path : kuroha::GameController::WiredPaths()) EXPECT_NE(Find(path), nullptr) << path;
    for (int slot = 0; slot < 20; ++slot) {
        // Slot numbers are padded to two digits, so 7 becomes "Slot07" and 12 becomes "Slot12";
        // the loop covers Slot00 to Slot19.
        const std::string base = "UI/HeaderArea/ScrollView/Viewport/Content/Slot" + std::string(slot < 10 ? "0" : "") +
                                 std::to_string(slot) + "/";
        for (const char* part : {"Image", "Text", "Frame", "BackgroundImage"}) EXPECT_NE(Find(base + part), nullptr) << base + part;
    }
    for (const char* path : {"UI/FooterArea/MessageArea/Text", "UI/FooterArea/MessageArea/Image1",
                             "UI/FooterArea/MessageArea/Image2", "PopupCanvas/PopupDialog1/Container/Items",
                             "PopupCanvas/PopupDialog1/Container/Background/Frame01",
                             "PopupCanvas/PopupDialog1/Container/Background/Frame02",
                             "PopupCanvas/PopupDialog2/Container/Spares", "PopupCanvas/PopupDialog3/Container/Gimmicks",
                             "WindowCanvas/PopupDialogStory/Container/Background/Image",
                             "WindowCanvas/PopupDialogEnding/Container/Background/Image",
                             "DialogCanvas/InitDialog/Container/ConstInitLabel",
                             "DialogCanvas/FinishDialog/Container/ConstFinishLabel",
                             "DialogCanvas/MessageDialog/Container/MessageBlock/Message", "MainCamera"}) {
        EXPECT_NE(Find(path), nullptr) << path;
    }
    const engine::Animation* curtain = Find("Curtain")->GetComponent<engine::Animation>();
    ASSERT_NE(curtain, nullptr);
    // The transition tests ask for these clips by name, so renaming one in the template has to be
    // matched in them.
    EXPECT_NE(curtain->FindClip("CurtainClosure"), nullptr);
    EXPECT_NE(curtain->FindClip("CurtainOpen"), nullptr);
}

}  // namespace
