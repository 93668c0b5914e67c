/*
 * Steps a fader frame by frame and checks its opacity, its mode flags and whether its image is
 * enabled. The start methods or a numeric request set a mode, and each engine step then moves alfa
 * by fadeSpeed until the mode flag drops. Opacity 1 means covered and 0 means clear, so a fade-in
 * lowers alfa and finally disables the image. The tests count frames instead of seconds because
 * the speed is an amount per frame.
 */
#include "effects/fade_controller.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

struct FaderFixture {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Fader");
    // The image has to be added before the fader, which takes its image and colour from the node
    // when it wakes. Members initialise in declaration order, so these two lines must keep theirs.
    engine::Image* image = test::AddImage(*node, {0.1f, 0.2f, 0.3f, 1.0f});
    FadeController* fader = node->AddComponent<FadeController>();

    // Frames until the condition holds (at most `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit = 500) {
        // The condition is tested before the first step, so one that already holds gives 0. A fade
        // that never ends returns the limit, which then fails the caller's comparison instead of
        // hanging the test.
        int frames = 0;
        while (!done() && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }
};

TEST(FadeController, TakesItsImageAndColourWhenItWakes) {
    FaderFixture f;
    EXPECT_EQ(f.fader->fadeImage.Get(), f.image);
    EXPECT_FLOAT_EQ(f.fader->red, 0.1f);
    EXPECT_FLOAT_EQ(f.fader->green, 0.2f);
    EXPECT_FLOAT_EQ(f.fader->blue, 0.3f);
    EXPECT_FLOAT_EQ(f.fader->alfa, 1.0f);
}

// Each case first jumps to the opposite end, so the fade crosses the whole range. At 0.05 per
// frame that takes 20 steps. At 0.01 the nominal 100 steps are not quite enough, and one more is
// needed to reach the end.
TEST(FadeController, FullFadesTakeTwentyOrOneHundredOneFrames) {
    struct Case {
        const char* name;
        void (FadeController::*prepare)();
        void (FadeController::*start)();
        bool fadingIn;
        int frames;
    };
    const Case kCases[] = {
        {"fade in", &FadeController::StartFadeOutImmediately, &FadeController::StartFadeIn, true, 20},
        {"slow fade in", &FadeController::StartFadeOutImmediately, &FadeController::StartFadeInSlowly, true, 101},
        {"fade out", &FadeController::StartFadeInImmediately, &FadeController::StartFadeOut, false, 20},
        {"slow fade out", &FadeController::StartFadeInImmediately, &FadeController::StartFadeOutSlowly, false, 101},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FaderFixture f;
        (f.fader->*c.prepare)();
        (f.fader->*c.start)();
        // A reference, not a copy: the lambda below must see the component clear its own flag
        // while the frames run.
        bool& mode = c.fadingIn ? f.fader->isFadeIn : f.fader->isFadeOut;
        EXPECT_EQ(f.FramesUntil([&] { return !mode; }), c.frames);
        // The image is off once a fade-in has ended and stays on after a fade-out, when it covers
        // the screen.
        EXPECT_EQ(f.image->Enabled(), !c.fadingIn);
        // Not clamped: the last step may pass the end by less than one step.
        float end = c.fadingIn ? 0.0f : 1.0f;
        EXPECT_LT(std::abs(f.fader->alfa - end), f.fader->fadeSpeed);
        // The fader's own value and the image's opacity must agree even where the last step went
        // past the end.
        EXPECT_EQ(f.image->color.a, f.fader->alfa);
        EXPECT_FLOAT_EQ(f.image->color.b, 0.3f) << "only the opacity changes";
    }
}

TEST(FadeController, FadeInAfterImmediateCoverClearsInTwentyFramesAndSwitchesTheImageOff) {
    FaderFixture f;
    f.fader->StartFadeOutImmediately();
    EXPECT_TRUE(f.image->Enabled());
    f.fader->StartFadeIn();
    // After 19 steps of 0.05 about 0.05 of opacity is left, so the image must still be on. The
    // twentieth step removes the rest.
    f.engine.RunFrames(19);
    EXPECT_TRUE(f.image->Enabled());
    EXPECT_GT(f.image->color.a, 0.0f);
    f.engine.Step();
    EXPECT_FALSE(f.image->Enabled());
    EXPECT_FALSE(f.fader->isFadeIn);
}

TEST(FadeController, StartingTheRunningFadeAgainChangesNothing) {
    FaderFixture f;
    f.fader->StartFadeOutImmediately();
    f.fader->StartFadeInSlowly();
    f.engine.RunFrames(10);
    // StartFadeIn would normally choose the fast speed, but a fade-in is already running, so the
    // call must leave the speed as it is. The 10 frames already run and the 91 left add up to the
    // usual 101.
    f.fader->StartFadeIn();
    EXPECT_FLOAT_EQ(f.fader->fadeSpeed, FadeController::kSlowSpeed) << "a slow fade-in stays slow";
    EXPECT_EQ(f.FramesUntil([&] { return !f.fader->isFadeIn; }), 91);
}

// The three modes exclude one another: starting one has to clear whichever was set before, or two
// fades would pull the opacity in opposite directions.
TEST(FadeController, SettingAModeClearsTheOthers) {
    FaderFixture f;
    f.fader->StartFadeOut();
    f.fader->StartFadeIn();
    EXPECT_TRUE(f.fader->isFadeIn);
    EXPECT_FALSE(f.fader->isFadeOut);
    f.fader->StartFadeOutIn();
    EXPECT_TRUE(f.fader->isFadeOutIn);
    EXPECT_FALSE(f.fader->isFadeIn);
}

TEST(FadeController, FadeOutInCoversInTwentyFramesThenClearsInTwenty) {
    FaderFixture f;
    f.fader->StartFadeInImmediately();
    f.fader->StartFadeOutIn();
    // The combined mode covers just the first half. When the image is fully covered it hands over
    // to the ordinary fade-in, so the whole effect takes 20 + 20 = 40 frames.
    EXPECT_EQ(f.FramesUntil([&] { return !f.fader->isFadeOutIn; }), 20);
    EXPECT_TRUE(f.fader->isFadeIn);
    EXPECT_TRUE(f.image->Enabled());
    EXPECT_EQ(f.FramesUntil([&] { return !f.fader->isFadeIn; }), 20);
    EXPECT_FALSE(f.image->Enabled());
}

TEST(FadeController, BothModesSetDropsTheFadeOut) {
    FaderFixture f;
    // The flags are written directly because the start methods would never leave both set.
    f.fader->isFadeIn = true;
    f.fader->isFadeOut = true;
    float before = f.fader->alfa;
    f.engine.Step();
    EXPECT_FALSE(f.fader->isFadeOut);
    EXPECT_TRUE(f.fader->isFadeIn);
    EXPECT_EQ(f.fader->alfa, before) << "the frame that drops it fades nothing";
    f.engine.Step();
    EXPECT_LT(f.fader->alfa, before);
}

TEST(FadeController, FadeRequestsByValue) {
    struct Case {
        int request;
        bool fadeIn, fadeOut, fadeOutIn;
        float speed;
    };
    const Case kCases[] = {
        {0, true, false, false, 0.05f},  {1, false, true, false, 0.05f}, {2, false, false, true, 0.05f},
        {5, true, false, false, 0.01f},  {6, false, true, false, 0.01f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.request);
        FaderFixture f;
        // A speed that no request uses, so the check below proves that the request sets the speed
        // itself.
        f.fader->fadeSpeed = 0.5f;
        StartFadeAnimation(*f.fader, c.request);
        EXPECT_EQ(f.fader->isFadeIn, c.fadeIn);
        EXPECT_EQ(f.fader->isFadeOut, c.fadeOut);
        EXPECT_EQ(f.fader->isFadeOutIn, c.fadeOutIn);
        EXPECT_FLOAT_EQ(f.fader->fadeSpeed, c.speed);
    }

    // Requests 3 and 4 act at once, without a frame being run. They share one fixture on purpose:
    // 4 has to switch back on the image that 3 switched off.
    FaderFixture f;
    StartFadeAnimation(*f.fader, 3);
    EXPECT_EQ(f.fader->alfa, 0.0f);
    EXPECT_FALSE(f.image->Enabled());
    StartFadeAnimation(*f.fader, 4);
    EXPECT_EQ(f.fader->alfa, 1.0f);
    EXPECT_TRUE(f.image->Enabled());
}

TEST(FadeController, UnknownFadeRequestDoesNothing) {
    for (int request : {7, -1, 100}) {
        SCOPED_TRACE(request);
        FaderFixture f;
        // A fade is already under way, so a request that wrongly reset the modes or the opacity
        // would be noticed.
        f.fader->StartFadeIn();
        f.engine.Step();
        float alfa = f.fader->alfa;
        StartFadeAnimation(*f.fader, request);
        EXPECT_TRUE(f.fader->isFadeIn);
        EXPECT_FALSE(f.fader->isFadeOut);
        EXPECT_FALSE(f.fader->isFadeOutIn);
        EXPECT_EQ(f.fader->alfa, alfa);
        EXPECT_TRUE(f.image->Enabled());
    }
}

}  // namespace
}  // namespace kuroha
