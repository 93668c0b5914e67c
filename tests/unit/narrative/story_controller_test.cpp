/*
 * Drives a StoryController frame by frame on a bare engine and checks when its lines start, type
 * out, complete and close the story. A test hands its pages to Begin, lets the countdown pass with
 * WaitForFirstLine, then alternates FinishTyping and Tap, and reads the result from the viewer's
 * fields, the Text on its node and the ids collected in closed. That order matters because one tap
 * does one thing: it completes a line still typing, or else moves on to the next line, the next
 * page or the close. A frame lasts 1/60 s, so frame counts stand for exact times.
 */
#include "narrative/story_controller.h"
#include "narrative/typing_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gesture_input.h"
#include "platform/node.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

using Pages = std::vector<ScenarioList>;

// Twenty Japanese characters: one second of typing at 0.05 s each.
const std::string kTwentyUnits = "あいうえおかきくけこさしすせそたちつてと";

class StoryControllerTest : public ::testing::Test {
protected:
    // The Text sits on the viewer's own node, where the typed text appears. closeStory only
    // records the id, so a test can check which story asked to close and how often.
    StoryControllerTest() {
        engine::Node* node = engine.CreateNode("Text");
        text = node->AddComponent<engine::Text>();
        viewer = node->AddComponent<StoryController>();
        viewer->closeStory = [this](const std::string& storyId) { closed.push_back(storyId); };
    }

    // InitAndStart takes only the id, so the pages have to be in scenarioList before it runs.
    void Begin(Pages pages) {
        viewer->scenarioList = std::move(pages);
        viewer->InitAndStart("story_test");
    }
    // The finger goes down and up between frames; the next frame sees the press.
    void Tap() {
        const double now = engine.Time().SinceStart();
        engine::GestureInput::Shared().PointerDown({375, 667}, now);
        engine::GestureInput::Shared().PointerUp({375, 667}, now);
        engine.Step();
    }
    void WaitForFirstLine() { engine.RunFrames(60); }
    void FinishTyping() {
        // The limit of 600 frames (10 s) ends the loop for a line that never completes, such as an
        // empty one. Twenty characters need only 61 frames.
        for (int i = 0; i < 600 && viewer->messageFlow; ++i) engine.Step();
    }

    engine::Engine engine;
    engine::Text* text = nullptr;
    StoryController* viewer = nullptr;
    std::vector<std::string> closed;
};

TEST_F(StoryControllerTest, AMadeViewerWaitsForAStoryWithoutCountingDown) {
    EXPECT_FLOAT_EQ(viewer->intervalForCharacterDisplay, 0.05f);
    EXPECT_EQ(viewer->storyId, "");
    EXPECT_EQ(viewer->currentText, "");
    EXPECT_DOUBLE_EQ(viewer->timeElapsed, 1.0);
    EXPECT_EQ(viewer->lastUpdateCharacter, -1);
    EXPECT_TRUE(viewer->readyFlag);
    EXPECT_TRUE(viewer->messageFlow);
    EXPECT_FALSE(viewer->startFlag);
    EXPECT_FLOAT_EQ(viewer->timeForStart, 10.0f);
    engine.RunFrames(600);
    // A countdown of 10 is above 1.5, so it never runs.
    EXPECT_FLOAT_EQ(viewer->timeForStart, 10.0f);
    EXPECT_FALSE(viewer->startFlag);
}

TEST_F(StoryControllerTest, TheFirstLineStartsOneSecondAfterTheStart) {
    Begin({{{"一"}}});
    // InitAndStart sets timeForStart to 1.5, yet the line begins on frame 60, after 1 s and not
    // after 1.5 s.
    engine.RunFrames(59);
    EXPECT_FALSE(viewer->startFlag);
    EXPECT_EQ(viewer->currentLine, 0);
    engine.Step();
    EXPECT_TRUE(viewer->startFlag);
    EXPECT_FALSE(viewer->readyFlag);
    EXPECT_EQ(viewer->currentLine, 1);
    EXPECT_EQ(viewer->currentText, "一");
}

TEST_F(StoryControllerTest, TwoPagesOfTwoLinesNeedFourTapsAfterTheFirstSecond) {
    Begin({{{"一", "二"}}, {{"三", "四"}}});
    WaitForFirstLine();
    struct Expected {
        int page;
        int line;
        const char* text;
    };
    // The state after each of the first three taps. currentPage counts from 0, while currentLine
    // counts the lines begun and is already 1 when a page shows its first line.
    const Expected kAfterTap[] = {{0, 2, "一\n\n二"}, {1, 1, "三"}, {1, 2, "三\n\n四"}};
    for (const Expected& e : kAfterTap) {
        SCOPED_TRACE(e.text);
        // A tap on a line still typing would only complete it, so the typing has to end first for
        // the tap to count as a step.
        FinishTyping();
        Tap();
        FinishTyping();
        EXPECT_EQ(viewer->currentPage, e.page);
        EXPECT_EQ(viewer->currentLine, e.line);
        EXPECT_EQ(text->text, e.text);
        EXPECT_TRUE(closed.empty());
    }
    // No line or page is left, so the fourth tap closes the story.
    Tap();
    EXPECT_EQ(closed, std::vector<std::string>{"story_test"});
}

TEST_F(StoryControllerTest, ATapWhileTypingOnlyCompletesTheLine) {
    Begin({{{kTwentyUnits, "二"}}});
    WaitForFirstLine();
    // Ten frames are about 0.17 s, enough for 3 of the 20 characters.
    engine.RunFrames(10);
    ASSERT_TRUE(viewer->messageFlow);
    Tap();
    EXPECT_FALSE(viewer->messageFlow);
    EXPECT_EQ(viewer->currentLine, 1);
    EXPECT_EQ(text->text, kTwentyUnits);
    // By its age alone the line would show only 5 characters here (16 frames, 0.27 s), so this
    // catches typing that goes on and overwrites the completed text.
    engine.RunFrames(5);
    EXPECT_EQ(text->text, kTwentyUnits);
    EXPECT_TRUE(closed.empty());
}

TEST_F(StoryControllerTest, ATwentyCharacterLineTypesOutInOneSecond) {
    Begin({{{kTwentyUnits}}});
    WaitForFirstLine();
    EXPECT_EQ(text->text, "");
    engine.RunFrames(30);
    EXPECT_EQ(text->text, "あいうえおかきくけこ");
    // 59 frames are 0.983 s, or 19.67 characters, and the count is rounded down to 19.
    engine.RunFrames(29);
    EXPECT_EQ(Utf16Length(text->text), 19);
    engine.Step();  // 60 frames = 1 s after the line began
    EXPECT_EQ(text->text, kTwentyUnits);
    EXPECT_TRUE(viewer->messageFlow);
    engine.Step();  // the first frame after the whole line was shown marks it complete
    EXPECT_FALSE(viewer->messageFlow);
}

TEST_F(StoryControllerTest, TheSecondLineShowsUnderTheFirstAfterAnEmptyLine) {
    Begin({{{"一行目", "二行目"}}});
    WaitForFirstLine();
    FinishTyping();
    Tap();
    engine.RunFrames(3);  // one unit of the second line
    EXPECT_EQ(text->text, "一行目\n\n二");
    FinishTyping();
    EXPECT_EQ(text->text, "一行目\n\n二行目");
}

TEST_F(StoryControllerTest, TurningThePageClearsTheEarlierLines) {
    Begin({{{"一"}}, {{"二"}}});
    WaitForFirstLine();
    FinishTyping();
    Tap();
    EXPECT_EQ(viewer->currentPage, 1);
    // The frame of the tap starts the new line with no time elapsed, so the old page is gone
    // before the first new character appears.
    EXPECT_EQ(text->text, "");
    FinishTyping();
    EXPECT_EQ(text->text, "二");
}

TEST_F(StoryControllerTest, SkippingDuringTheWaitingSecondClosesTheStory) {
    Begin({{{"一"}}});
    engine.RunFrames(30);
    viewer->ButtonClickForSkipStory();
    EXPECT_EQ(closed, std::vector<std::string>{"story_test"});
}

TEST_F(StoryControllerTest, TapsDuringTheWaitingSecondAreIgnored) {
    Begin({{{kTwentyUnits}}});
    engine.RunFrames(30);
    Tap();
    // 30 + 1 + 29 frames make up the 60 of the wait, so the line begins on the last of them and
    // has typed nothing yet.
    engine.RunFrames(29);
    // The press came before the first line and is not kept for it.
    EXPECT_TRUE(viewer->startFlag);
    EXPECT_TRUE(viewer->messageFlow);
    EXPECT_EQ(text->text, "");
}

TEST_F(StoryControllerTest, AnEmptyLineNeverCompletesByTyping) {
    Begin({{{"", "二"}}});
    WaitForFirstLine();
    engine.RunFrames(300);
    EXPECT_TRUE(viewer->messageFlow);
    Tap();  // marks it complete
    EXPECT_FALSE(viewer->messageFlow);
    EXPECT_EQ(viewer->currentLine, 1);
    Tap();  // goes on
    EXPECT_EQ(viewer->currentLine, 2);
    EXPECT_EQ(viewer->currentText, "二");
}

TEST_F(StoryControllerTest, AStoryWithoutPagesShowsNothingAndOnlySkipCloses) {
    Begin({});
    WaitForFirstLine();
    for (int i = 0; i < 3; ++i) {
        Tap();
        engine.RunFrames(30);
    }
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(text->text, "");
    viewer->ButtonClickForSkipStory();
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(StoryControllerTest, StartingAgainResetsTheViewer) {
    Begin({{{"一", "二"}}});
    WaitForFirstLine();
    FinishTyping();
    Tap();
    // The second line has just begun, so the line, text and countdown all hold values that a
    // restart must reset.
    viewer->InitAndStart("story002");
    EXPECT_EQ(viewer->storyId, "story002");
    EXPECT_EQ(viewer->currentPage, 0);
    EXPECT_EQ(viewer->currentLine, 0);
    EXPECT_EQ(viewer->currentText, "");
    EXPECT_EQ(viewer->lastUpdateCharacter, -1);
    EXPECT_TRUE(viewer->readyFlag);
    EXPECT_TRUE(viewer->messageFlow);
    EXPECT_FALSE(viewer->startFlag);
    EXPECT_FLOAT_EQ(viewer->timeForStart, 1.5f);
    EXPECT_EQ(text->text, "");
}

TEST_F(StoryControllerTest, AHiddenViewerDoesNotSeeTaps) {
    Begin({{{"一", "二"}}});
    WaitForFirstLine();
    FinishTyping();
    viewer->Owner().SetActive(false);
    Tap();
    viewer->Owner().SetActive(true);
    // One frame after showing the viewer again would reveal a press kept from the time it was
    // hidden.
    engine.Step();
    EXPECT_EQ(viewer->currentLine, 1);
}

}  // namespace
}  // namespace kuroha
