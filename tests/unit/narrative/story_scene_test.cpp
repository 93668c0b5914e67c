// Opening and closing a story over the game view: the scene controller's DisplayStory and
// ClosePopupDialogStory on a small stand-in of the game scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "data/content_tables.h"
#include "effects/fade_controller.h"
#include "narrative/story_controller.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/gesture_input.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/package_registry.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"
#include "unit/platform/node_path_test_util.h"
#include "unit/platform/zip_writer_test_util.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha {
namespace {

// The order matters: the fixture assigns these by index to HeaderArea, FooterArea, HeaderAdArea
// and FooterAdArea.
const char* const kGameView[] = {"UI/HeaderArea", "UI/FooterArea", "UI/HeaderAdArea", "UI/FooterAdArea"};
// Also assigned by index, as left, back, right. The buttons sit below UI/FooterArea, which a story
// hides as well, so their own active flags have to be checked separately.
const char* const kMoveButtons[] = {"UI/FooterArea/MoveButtons/LeftButton", "UI/FooterArea/MoveButtons/BackButton",
                                    "UI/FooterArea/MoveButtons/RightButton"};

// Builds the few nodes that DisplayStory and ClosePopupDialogStory touch and wires them into
// GameManager by hand. The tests then call these two methods directly and read the result from the
// nodes, the viewer and the fade overlay.
class StorySceneTest : public ::testing::Test {
protected:
    StorySceneTest() {
        // The columns are story id, page, Japanese and English. Rows with the same id and page
        // become lines of one page, so story001 has a single page of two lines.
        StoryItems::Load("story001\t1\t一\tOne\nstory001\t1\t二\tTwo\nstory003\t1\t終\tEnd\n",
                         "tutorial001\t1\t遊び方\tHow to play\n");
        HomeManager::needTutorial = false;
        engine::Device::SetLanguageName("Japanese");
        // The Text goes on before the StoryController, since adding a component to an active node
        // runs its Awake at once.
        Node("WindowCanvas/PopupDialogStory/Container/StoryItems/Text")->AddComponent<engine::Text>();
        viewer = Node("WindowCanvas/PopupDialogStory/Container/StoryItems/Text")->AddComponent<StoryController>();
        background = Node("WindowCanvas/PopupDialogStory/Container/Background/Image")->AddComponent<engine::Image>();
        // Hidden after the viewer was added: on an inactive node its Awake would wait until the
        // dialog is first shown.
        Node("WindowCanvas/PopupDialogStory")->SetActive(false);
        Node("WindowCanvas/PopupDialogEnding")->SetActive(false);
        engine::Node* keeper = engine.CreateNode("ClassKeeper");
        // Inactive, as the scene wiring keeps it: the controller's own start-up stays out of these tests.
        keeper->SetActive(false);
        game = keeper->AddComponent<GameManager>();
        // The start-up that stays out of these tests cannot fill the save data, so the fixture
        // puts an empty record there.
        Inside(game).saveData.emplace();
        GameManager::SceneRefs& refs = Inside(game).refs;
        refs.StoryDialog = Node("WindowCanvas/PopupDialogStory");
        refs.EndingDialog = Node("WindowCanvas/PopupDialogEnding");
        refs.HeaderArea = Node(kGameView[0]);
        refs.FooterArea = Node(kGameView[1]);
        refs.HeaderAdArea = Node(kGameView[2]);
        refs.FooterAdArea = Node(kGameView[3]);
        overlay = Node("UI/FadeDialog1")->AddComponent<engine::Image>();
        // The overlay starts disabled and transparent, so an enabled, opaque one later can come
        // from DisplayStory alone.
        overlay->SetEnabled(false);
        overlay->color.a = 0.0f;
        fader = Node("UI/FadeDialog1")->AddComponent<FadeController>();
        refs.fadeDialog1 = Node("UI/FadeDialog1");
        refs.LeftButton = Node(kMoveButtons[0]);
        refs.BackButton = Node(kMoveButtons[1]);
        refs.RightButton = Node(kMoveButtons[2]);
    }
    // The story table, the tutorial flag, the language and the loaded packages outlive the fixture
    // and would leak into the next test. The engine is a member, so it still exists while this
    // body runs.
    ~StorySceneTest() override {
        StoryItems::storyItems.clear();
        HomeManager::needTutorial = false;
        engine::Device::SetLanguageName("Japanese");
        QX2::ContentPackageManager::ResetForTests();
        engine::GetPackageRegistry().UnloadAll(false);
    }

    // Asking for the same path again gives the same node, which the constructor relies on when it
    // adds components and sets flags in separate calls.
    engine::Node* Node(std::string_view path) { return enginetest::MakeNodePath(engine, path); }
    // Reads the node's own flag, not whether its parents are shown. A move button below a hidden
    // footer therefore still counts as active until it is switched off itself.
    bool Active(std::string_view path) { return Node(path)->IsActiveSelf(); }

    // Writes a real package with one 6 by 4 picture into the temporary folder and registers it. It
    // returns void because the ASSERT macros need that; a failed ASSERT leaves this helper but not
    // the calling test.
    void LoadSpritePackage() {
        test_util::ZipWriter zip;
        zip.Add("kuroha_bg_opening.png", test_util::MakePng(6, 4));
        const std::string path = folder.File("content/ab_kuroha_sprite");
        ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
        ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(path));
        QX2::ContentPackageManager::Initialize("file:///content/");
    }
    void Tap() {
        // Press and release carry the same time and place, so they form a tap and not a hold or a
        // swipe. The frame that follows lets the scene react to it.
        const double now = engine.Time().SinceStart();
        engine::GestureInput::Shared().PointerDown({375, 667}, now);
        engine::GestureInput::Shared().PointerUp({375, 667}, now);
        engine.Step();
    }

    // Declared before the engine and so destroyed after it: the package files remain until the
    // engine has gone.
    test_util::TempFolder folder;
    engine::Engine engine;
    GameManager* game = nullptr;
    StoryController* viewer = nullptr;
    engine::Image* background = nullptr;
    engine::Image* overlay = nullptr;
    FadeController* fader = nullptr;
};

TEST_F(StorySceneTest, TheOpeningCoversTheGameViewAndStartsTheViewer) {
    LoadSpritePackage();
    game->DisplayStory("story001", "bg_opening");
    for (const char* path : kGameView) EXPECT_FALSE(Active(path)) << path;
    EXPECT_TRUE(Active("WindowCanvas/PopupDialogStory"));
    ASSERT_EQ(viewer->scenarioList.size(), 1u);
    EXPECT_EQ(viewer->scenarioList[0].List, (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(viewer->storyId, "story001");
    EXPECT_TRUE(viewer->readyFlag);
    EXPECT_FLOAT_EQ(viewer->timeForStart, 1.5f);
    ASSERT_TRUE(background->HasSprite());
    // The caller passes "bg_opening" and the sprite found is "kuroha_bg_opening", so the prefix is
    // added on the way. The size below is that of the test picture, which shows the sprite covers
    // all of it.
    EXPECT_EQ(background->SpriteName(), "kuroha_bg_opening");
    EXPECT_FLOAT_EQ(background->sprite->rect.width, 6.0f);
    EXPECT_FLOAT_EQ(background->sprite->rect.height, 4.0f);
    EXPECT_FLOAT_EQ(background->sprite->pivot.x, 0.0f);
    EXPECT_FLOAT_EQ(background->sprite->pivot.y, 0.0f);
}

TEST_F(StorySceneTest, TheFirstPlayAddsTheTutorialPages) {
    HomeManager::needTutorial = true;
    game->DisplayStory("story001", "bg_opening");
    // One story page plus one tutorial page, with the tutorial last.
    ASSERT_EQ(viewer->scenarioList.size(), 2u);
    EXPECT_EQ(viewer->scenarioList[1].List, std::vector<std::string>{"遊び方"});
}

// Every player but a Japanese one reads the stories table's English column, the tutorial's too,
// typed at the English pace per character.
TEST_F(StorySceneTest, AnEnglishPlayerReadsTheEnglishLinesAtTheEnglishPace) {
    HomeManager::needTutorial = true;
    // Two different paces, so the expected times show which one was used: "One" takes 3 * 0.02 =
    // 0.06 seconds, while the single Japanese character takes 0.05.
    viewer->intervalForCharacterDisplay = 0.05f;
    viewer->intervalForCharacterDisplayEN = 0.02f;
    engine::Device::SetLanguageName("English");
    game->DisplayStory("story001", "bg_opening");
    ASSERT_EQ(viewer->scenarioList.size(), 2u);
    EXPECT_EQ(viewer->scenarioList[0].List, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(viewer->scenarioList[1].List, std::vector<std::string>{"How to play"});
    viewer->SetNextLine();
    EXPECT_EQ(viewer->currentText, "One");
    EXPECT_FLOAT_EQ(viewer->timeUntilDisplay, 3 * 0.02f);

    // The same viewer is opened again without a close. The language must be looked up at each
    // DisplayStory, not kept from the first.
    engine::Device::SetLanguageName("Japanese");
    game->DisplayStory("story001", "bg_opening");
    viewer->SetNextLine();
    EXPECT_EQ(viewer->currentText, "一");
    EXPECT_FLOAT_EQ(viewer->timeUntilDisplay, 0.05f);
}

TEST_F(StorySceneTest, ClosingTheOpeningBringsTheGameViewBack) {
    game->DisplayStory("story001", "bg_opening");
    game->ClosePopupDialogStory("story001");
    for (const char* path : kGameView) EXPECT_TRUE(Active(path)) << path;
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogStory"));
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogEnding"));
}

TEST_F(StorySceneTest, ClosingAnEndingShowsTheEndingDialogInstead) {
    game->DisplayStory("story003", "bg_ending01");
    game->ClosePopupDialogStory("story003");
    EXPECT_TRUE(Active("WindowCanvas/PopupDialogEnding"));
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogStory"));
    // The ending dialog takes the place of the story, so the game view has to stay hidden here,
    // unlike after the opening.
    for (const char* path : kGameView) EXPECT_FALSE(Active(path)) << path;
}

// A story opens on a screen covered at once, with the move buttons gone, and closes by uncovering
// the screen slowly (0.01 a frame: 101 frames), the opening and the endings alike.
TEST_F(StorySceneTest, AStoryCoversTheScreenAtOnceHidesTheMoveButtonsAndClosesWithASlowFadeIn) {
    for (const char* storyId : {"story001", "story003"}) {
        SCOPED_TRACE(storyId);
        // The previous round hid the buttons, so they are shown again; otherwise the check after
        // DisplayStory would pass without it doing anything.
        for (const char* button : kMoveButtons) Node(button)->SetActive(true);
        game->DisplayStory(storyId, "bg_opening");
        EXPECT_TRUE(overlay->Enabled());
        EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
        EXPECT_FALSE(fader->isFadeIn || fader->isFadeOut || fader->isFadeOutIn) << "covered at once, not by a fade";
        for (const char* button : kMoveButtons) EXPECT_FALSE(Active(button)) << button;

        game->ClosePopupDialogStory(storyId);
        EXPECT_TRUE(fader->isFadeIn);
        EXPECT_FLOAT_EQ(fader->fadeSpeed, FadeController::kSlowSpeed);
        // The two runs pin the exact frame: after 100 frames the overlay is still enabled, and
        // frame 101 disables it. That also leaves the overlay off for the second story id.
        engine.RunFrames(100);
        EXPECT_TRUE(overlay->Enabled()) << "still fading";
        engine.RunFrames(1);
        EXPECT_FALSE(overlay->Enabled());
    }
}

TEST_F(StorySceneTest, AClosedStoryIsNotClosedASecondTime) {
    game->DisplayStory("story003", "bg_ending01");
    game->ClosePopupDialogStory("story003");
    // Hidden by hand, so that a second close that ran through again would be seen by the dialog
    // coming back.
    Node("WindowCanvas/PopupDialogEnding")->SetActive(false);
    game->ClosePopupDialogStory("story003");
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogEnding"));
}

TEST_F(StorySceneTest, WithoutAViewerTheStoryDoesNotOpen) {
    // Destruction is completed at the end of a frame, hence the step. The viewer pointer must not
    // be used after it.
    viewer->Destroy();
    engine.Step();
    engine::LogCapture log;
    game->DisplayStory("story001", "bg_opening");
    EXPECT_TRUE(log.Contains("GameManager: [story001] the story dialog has no StoryController"));
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogStory"));
    // The missing viewer has to be noticed before anything is hidden; otherwise the player would
    // be left with neither the story nor the game view.
    for (const char* path : kGameView) EXPECT_TRUE(Active(path)) << path;
}

// The viewer ends a story through the scene's GameController, which hands it to the controller.
TEST_F(StorySceneTest, TheLastTapOfTheOpeningReturnsToTheGameView) {
    engine::Node* holder = engine.CreateNode("GameController");
    holder->SetActive(false);  // its wiring stays out of this test
    // With its holder inactive the controller does not wire itself, so the link to the game
    // manager is set here.
    holder->AddComponent<GameController>()->gameManager7 = game;
    game->DisplayStory("story001", "bg_opening");
    engine.RunFrames(60);
    // Two taps are enough because story001 has one page of two lines and the tutorial flag is off,
    // so no further page follows.
    for (int tap = 0; tap < 2; ++tap) {  // the second line, then the close
        engine.RunFrames(10);
        Tap();
    }
    EXPECT_FALSE(Active("WindowCanvas/PopupDialogStory"));
    for (const char* path : kGameView) EXPECT_TRUE(Active(path)) << path;
}

}  // namespace
}  // namespace kuroha
