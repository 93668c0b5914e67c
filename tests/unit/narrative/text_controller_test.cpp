/*
 * Checks a TextController that types its lines into the Text on its own node. Unlike
 * StoryController it has no waiting second, and a tap goes straight to the next line even when the
 * current one is half typed. Tests add the typer through AddTyper, then step frames and tap.
 */
#include "narrative/text_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/gesture_input.h"
#include "platform/node.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

class TextControllerTest : public ::testing::Test {
protected:
    TextControllerTest() {
        node = engine.CreateNode("Typer");
        text = node->AddComponent<engine::Text>();
    }
    // The lines are set after the component is added but before any frame runs, which is early
    // enough because the first line starts with the first frame.
    TextController* AddTyper(std::vector<std::string> lines) {
        auto* typer = node->AddComponent<TextController>();
        typer->scenarios = std::move(lines);
        return typer;
    }
    void Tap() {
        const double now = engine.Time().SinceStart();
        engine::GestureInput::Shared().PointerDown({10, 10}, now);
        engine::GestureInput::Shared().PointerUp({10, 10}, now);
        engine.Step();
    }

    engine::Engine engine;
    engine::Node* node = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(TextControllerTest, TheFirstLineStartsBeforeTheFirstFrameAndTypesOut) {
    TextController* typer = AddTyper({"あいう", "えお"});
    engine.Step();
    EXPECT_EQ(typer->currentLine, 1);
    EXPECT_EQ(typer->currentText, "あいう");
    EXPECT_EQ(text->text, "");
    // The first frame only began the line, so the typing time counts from here: 9 frames are 0.15
    // s.
    engine.RunFrames(9);  // 3 units at 0.05 s
    EXPECT_EQ(text->text, "あいう");
}

TEST_F(TextControllerTest, ATapStartsTheNextLineAtOnceFinishedOrNot) {
    TextController* typer = AddTyper({"あいうえおかきくけこ", "二行目"});
    // One frame starts the line and three more type about one of its ten characters, so the tap
    // comes well before the end.
    engine.RunFrames(4);
    Tap();
    EXPECT_EQ(typer->currentLine, 2);
    EXPECT_EQ(typer->currentText, "二行目");
    EXPECT_EQ(text->text, "");
    engine.RunFrames(20);
    EXPECT_EQ(text->text, "二行目");
}

TEST_F(TextControllerTest, AfterTheLastLineTapsDoNothing) {
    TextController* typer = AddTyper({"一"});
    engine.RunFrames(10);
    Tap();
    Tap();
    EXPECT_EQ(typer->currentLine, 1);
    EXPECT_EQ(text->text, "一");
}

TEST_F(TextControllerTest, WithoutLinesItShowsNothing) {
    TextController* typer = AddTyper({});
    engine.RunFrames(3);
    Tap();
    EXPECT_EQ(typer->currentLine, 0);
    EXPECT_EQ(text->text, "");
}

}  // namespace
}  // namespace kuroha
