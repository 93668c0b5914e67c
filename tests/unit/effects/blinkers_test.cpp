/*
 * Steps the engine frame by frame and reads the image's enabled flag to see when the blinking
 * components toggle it. Starting a blink toggles at once, and a routine then toggles again after
 * each interval, with 60 frames to the second. An ArrowBlinker goes on until it is stopped or its
 * node is switched off. A Blinker works on the image handed to Initialize and ends when its five
 * seconds, counted from that call, are over.
 */
#include "effects/blinkers.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

// The members depend on each other in declaration order: the engine makes the node, and the node
// carries the image.
struct BlinkFixture {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Arrow");
    engine::Image* image = test::AddImage(*node);
};

TEST(ArrowBlinker, ImageBlinkersToggleAtOnceThenEveryInterval) {
    struct Case {
        const char* name;
        int intervalFrames;
    };
    // At 60 frames a second these are intervals of 0.6 s and 0.3 s.
    const Case kCases[] = {{"ArrowBlinker", 36}, {"ImageBlinker", 18}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BlinkFixture f;
        bool arrow = std::string(c.name) == "ArrowBlinker";
        ArrowBlinker* arrowBlinker = arrow ? f.node->AddComponent<ArrowBlinker>() : nullptr;
        ImageBlinker* imageBlinker = arrow ? nullptr : f.node->AddComponent<ImageBlinker>();
        if (arrow) {
            arrowBlinker->startBlick();
        } else {
            imageBlinker->startBlinck();
        }
        EXPECT_FALSE(f.image->Enabled());
        // Stopping one frame short proves that the toggle falls on the exact frame, not merely
        // near it.
        f.engine.RunFrames(c.intervalFrames - 1);
        EXPECT_FALSE(f.image->Enabled());
        f.engine.Step();
        EXPECT_TRUE(f.image->Enabled());
        f.engine.RunFrames(c.intervalFrames);
        EXPECT_FALSE(f.image->Enabled());
    }
}

TEST(ArrowBlinker, StopAfterAnOddNumberOfTogglesLeavesTheArrowHiddenAndTheNextStartShowsIt) {
    BlinkFixture f;
    ArrowBlinker* blinker = f.node->AddComponent<ArrowBlinker>();
    blinker->startBlick();
    // Three toggles leave the image hidden. Stopping does not restore it, so the next start, which
    // toggles at once, shows it.
    f.engine.RunFrames(72);  // toggles at 0, 36 and 72 frames
    EXPECT_FALSE(f.image->Enabled());
    blinker->stopBlick();
    f.engine.RunFrames(100);
    EXPECT_FALSE(f.image->Enabled());
    EXPECT_FALSE(blinker->IsBlinking());

    blinker->startBlick();
    EXPECT_TRUE(f.image->Enabled());
    EXPECT_TRUE(blinker->IsBlinking());
}

TEST(ArrowBlinker, StartingTwiceDoesNotBlinkTwiceAsFast) {
    BlinkFixture f;
    ArrowBlinker* blinker = f.node->AddComponent<ArrowBlinker>();
    blinker->startBlick();
    blinker->startBlick();
    // Each start toggles at once, so two starts cancel out. The second replaces the first routine;
    // with both running, frame 36 would toggle twice and the image would still be shown.
    EXPECT_TRUE(f.image->Enabled());
    f.engine.RunFrames(36);
    EXPECT_FALSE(f.image->Enabled());
    EXPECT_EQ(blinker->RoutineCount(), 1u);
}

TEST(ArrowBlinker, SwitchingTheArrowOffEndsTheBlink) {
    BlinkFixture f;
    ArrowBlinker* blinker = f.node->AddComponent<ArrowBlinker>();
    blinker->startBlick();
    f.node->SetActive(false);
    f.node->SetActive(true);
    f.engine.RunFrames(100);
    EXPECT_FALSE(f.image->Enabled());
    EXPECT_FALSE(blinker->IsBlinking());
}

TEST(Blinker, FlashMoreThanFiveSecondsAfterInitializeEndsAtOnceWithoutAToggle) {
    BlinkFixture f;
    Blinker* blinker = f.node->AddComponent<Blinker>();
    blinker->Initialize(f.image);
    // 301 frames are just over five seconds, so the time is used up before the first toggle.
    f.engine.RunFrames(301);
    blinker->StartFlash();
    EXPECT_TRUE(f.image->Enabled());
    EXPECT_FALSE(blinker->IsBlinking());
}

TEST(Blinker, FlashBlinksEveryTenthOfASecondUntilFiveSecondsAfterInitialize) {
    BlinkFixture f;
    engine::Image* other = test::AddImage(*f.engine.CreateNode("Other"));
    Blinker* blinker = f.node->AddComponent<Blinker>();
    f.engine.RunFrames(120);  // the budget only counts from Initialize
    blinker->Initialize(other);
    // Right after Initialize the field holds the whole budget, so it is not a count of time
    // already spent.
    EXPECT_FLOAT_EQ(blinker->elapsedTime, Blinker::kFlashBudget);
    blinker->StartFlash();
    EXPECT_FALSE(other->Enabled());
    EXPECT_TRUE(f.image->Enabled()) << "the chosen image blinks, not the holder's";
    f.engine.RunFrames(6);
    EXPECT_TRUE(other->Enabled());
    // This makes 294 frames, or 4.9 s, still inside the budget. The next 12 reach 306 frames, or
    // 5.1 s, one interval past the end.
    f.engine.RunFrames(288);
    EXPECT_TRUE(blinker->IsBlinking());
    f.engine.RunFrames(12);
    EXPECT_FALSE(blinker->IsBlinking());
}

TEST(Blinker, FlashWithoutAnImageDoesNothing) {
    BlinkFixture f;
    Blinker* blinker = f.node->AddComponent<Blinker>();
    // Initialize has not been called, and the flash must not fall back on the image of its own
    // node.
    blinker->StartFlash();
    EXPECT_FALSE(blinker->IsBlinking());
    EXPECT_TRUE(f.image->Enabled());
}

}  // namespace
}  // namespace kuroha
