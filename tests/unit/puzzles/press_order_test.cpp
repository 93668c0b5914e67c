// Puzzle 001, the nine buttons pressed in one order: a press lights a button once per attempt, the
// ninth press decides, a wrong order blinks the panel dark red for half a second and starts over.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/puzzles/puzzle_test_fixture.h"

namespace kuroha::test {
namespace {

constexpr const char* kOff = "kuroha_gimmick001_bt_off";
constexpr const char* kOn = "kuroha_gimmick001_bt_on";
const std::vector<int> kAnswer = {6, 4, 3, 1, 9, 7, 2, 5, 8};  // button numbers, 1 = top left

// Buttons are numbered from 1 and the view's children from 0, so pressing 6 clicks child 5; the
// sprite checks below use the child index.
void Press(PuzzleFixture& f, int buttonNumber) { f.Click(static_cast<std::size_t>(buttonNumber - 1)); }

TEST(PressOrder, TheButtonsAreNamedInReadingOrder) {
    PuzzleFixture f;
    f.Open(1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.ButtonNode(static_cast<std::size_t>(i))->Name(), "Gimmick001Button" + std::to_string(i + 1));
}

TEST(PressOrder, TheAnswerSolvesWithoutSavingAnything) {
    PuzzleFixture f;
    f.Open(1);
    // The ninth press completes the order. Nothing is left under the key, as this puzzle does not
    // store its presses.
    for (int b : kAnswer) Press(f, b);
    EXPECT_TRUE(f.Manager()->clear);
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"se_gimmick"});
    EXPECT_FALSE(f.HasSaved(1));
    f.RunSeconds(1.05f);
    EXPECT_EQ(f.host.unlocks, 1);
}

TEST(PressOrder, ALitButtonIgnoresAPress) {
    PuzzleFixture f;
    f.Open(1);
    Press(f, 6);
    Press(f, 6);
    // The list of presses belongs to the press order manager, while Manager() returns the base
    // type.
    auto* manager = dynamic_cast<PressOrderManager*>(f.Manager());
    ASSERT_NE(manager, nullptr);
    // The list is optional and must be known to exist before it is read.
    ASSERT_TRUE(manager->inputList.has_value());
    // A second entry for the same button would use up one of the nine places and spoil the
    // attempt.
    EXPECT_EQ(manager->inputList->size(), 1u);
    EXPECT_EQ(f.SpriteOf(5), kOn);
}

TEST(PressOrder, AWrongNinthPressBlinksDarkRedForHalfASecondThenStartsOver) {
    PuzzleFixture f;
    f.Open(1);
    // Reading order is wrong from its first press, since the answer begins with 6.
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9}) Press(f, b);
    auto* manager = dynamic_cast<PressOrderManager*>(f.Manager());
    EXPECT_FALSE(manager->clear);
    EXPECT_TRUE(manager->blinkFlag);
    EXPECT_TRUE(f.host.sounds.empty());
    // Five frames are well inside the half second of the blink.
    f.engine.RunFrames(5);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(f.ImageOf(i)->color, (engine::Color{0.5f, 0, 0, 0.5f}));
        EXPECT_EQ(f.SpriteOf(i), kOn) << "lit buttons ignore presses during the blink";
    }
    bool hidden = false;
    // Which frames hide the image is left open; it is enough that one of the 20 does.
    for (int frame = 0; frame < 20; ++frame) {
        f.engine.Step();
        hidden = hidden || !f.ImageOf(0)->Enabled();
    }
    EXPECT_TRUE(hidden) << "the buttons flicker";
    // With the 25 frames already run this makes 43, past the 30 of the blink.
    f.RunSeconds(0.3f);
    EXPECT_FALSE(manager->blinkFlag);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(f.SpriteOf(i), kOff);
        EXPECT_EQ(f.ImageOf(i)->color, (engine::Color{1, 1, 1, 1}));
        // The flicker may stop on a hidden frame, so the images must be switched on again at the
        // end.
        EXPECT_TRUE(f.ImageOf(i)->Enabled());
    }
    for (int b : kAnswer) Press(f, b);
    EXPECT_TRUE(manager->clear) << "a new attempt after the blink";
}

TEST(PressOrder, ResetTurnsEveryButtonOffAndDeletesTheKey) {
    PuzzleFixture f;
    // The puzzle writes no key of its own, so one is planted to make the deletion visible.
    engine::GetPrefs().SetInt(GimmickSaveKey(1), 1);
    f.Open(1);
    Press(f, 6);
    Press(f, 4);
    f.Reset();
    EXPECT_EQ(f.SpriteOf(5), kOff);
    EXPECT_EQ(f.SpriteOf(3), kOff);
    EXPECT_FALSE(f.HasSaved(1));
    // Had the reset kept 6 and 4, the nine entries would be 6, 4, 6, 4, 3, 1, 9, 7, 2 and the
    // order wrong.
    for (int b : kAnswer) Press(f, b);
    EXPECT_TRUE(f.Manager()->clear);
}

TEST(PressOrder, ReopeningStartsAFreshAttempt) {
    PuzzleFixture f;
    f.Open(1);
    Press(f, 6);
    f.Close();
    f.Open(1);
    EXPECT_EQ(f.SpriteOf(5), kOff);
}

}  // namespace
}  // namespace kuroha::test
