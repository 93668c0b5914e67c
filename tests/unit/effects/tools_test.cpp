/*
 * Drives the helper coroutines for scale, colour, light range and blinking, and checks two plain
 * calculations. A separate owner node runs each routine under a name while the routine changes a
 * component on the target node. The engine is stepped until the name is no longer running, and
 * then the final value is compared. Halfway values are compared with a tolerance, but end values
 * must be exact.
 */
#include "effects/tools.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

using engine::Color;

struct ToolsFixture {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Target");
    // The owner is not the target, so destroying or deactivating the target does not by itself end
    // a routine; the routine has to notice.
    test::RoutineOwner* owner = engine.CreateNode("Owner")->AddComponent<test::RoutineOwner>();

    // Frames until the routine of that name has ended (at most `limit`).
    int FramesUntilEnded(const char* name, int limit = 1000) {
        // A routine that has already ended gives 0, and one that never ends gives the limit.
        int frames = 0;
        while (owner->IsRoutineRunning(name) && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }
};

TEST(Tools, ChangeScaleReachesTheScaleAfterHalfASecondAndEnds) {
    ToolsFixture f;
    f.node->SetLocalScale({1, 1, 1});
    f.owner->StartRoutine("ChangeScale", Tools::ChangeScale(*f.node, 2, 3, 1, 0.5f));
    f.engine.RunFrames(15);
    // Half the time gives half the way: x goes from 1 towards 2 and reaches 1.5, y goes from 1
    // towards 3 and reaches 2.
    EXPECT_NEAR(f.node->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(f.node->LocalScale().y, 2.0f, 1e-4f);
    int frames = 15 + f.FramesUntilEnded("ChangeScale");
    // One frame of slack is allowed, as the routine may need an extra frame to finish after
    // reaching its goal.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(f.node->LocalScale(), (engine::Vec3{2, 3, 1}));
}

TEST(Tools, ChangeSpriteColorEndsOnTheColour) {
    ToolsFixture f;
    engine::SpriteRenderer* sprite = test::AddSprite(*f.node);
    f.owner->StartRoutine("Color", Tools::ChangeSpriteColor(*sprite, 1.0f, 0, 0.5f, 1, 0));
    f.engine.RunFrames(30);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    int frames = 30 + f.FramesUntilEnded("Color");
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(sprite->color, (Color{0, 0.5f, 1, 0}));
}

TEST(Tools, ChangeLightRangeRampsFromTheGivenStart) {
    ToolsFixture f;
    PointLight2D* light = f.node->AddComponent<PointLight2D>();
    // A range outside the ramp, so the next check shows that the routine starts from the given 2
    // and not from the light's current value. The first frame adds 2/60.
    light->range = 9;
    f.owner->StartRoutine("Light", Tools::ChangeLightRange(*light, 2, 4, 1.0f));
    f.engine.Step();
    EXPECT_NEAR(light->range, 2 + 2.0f / 60, 1e-4f);
    f.FramesUntilEnded("Light");
    EXPECT_EQ(light->range, 4.0f);
}

TEST(Tools, RoutinesEndQuietlyWhenTheirTargetIsDestroyed) {
    ToolsFixture f;
    f.owner->StartRoutine("ChangeScale", Tools::ChangeScale(*f.node, 2, 2, 2, 5.0f));
    f.engine.Step();
    // Only one of the routine's 5 seconds has begun, so it can be gone two frames later only by
    // noticing the loss of its target.
    f.node->Destroy();
    f.engine.RunFrames(2);
    EXPECT_FALSE(f.owner->IsRoutineRunning("ChangeScale"));
}

TEST(Tools, ColorSmoothBlinkRampsThereAndBackOncePerPass) {
    const Color dark{0.2f, 0.2f, 0.2f, 1};
    const Color light{1, 1, 1, 1};
    ToolsFixture f;
    engine::Image* image = test::AddImage(*f.node, dark);
    f.owner->StartRoutine("Blink", Tools::ColorSmoothBlink(*image, 2, 0.1f, dark, light));
    // Three of the six ramp frames in 0.1 s, so the colour must lie strictly between the two ends.
    f.engine.RunFrames(3);
    EXPECT_GT(image->color.r, dark.r);
    EXPECT_LT(image->color.r, light.r);
    f.engine.RunFrames(4);  // six ramp frames and the pass's closing frame
    EXPECT_EQ(image->color, light);
    f.engine.RunFrames(3);
    EXPECT_LT(image->color.r, light.r);
    f.FramesUntilEnded("Blink");
    EXPECT_EQ(image->color, dark);
}

TEST(Tools, ColorSmoothBlinkLeavesOtherColoursAlone) {
    ToolsFixture f;
    // The blink goes by the image's current colour. This one is neither of the two given colours,
    // so no ramp starts and each pass takes a single frame.
    const Color other{0, 1, 0, 1};
    engine::Image* image = test::AddImage(*f.node, other);
    f.owner->StartRoutine("Blink", Tools::ColorSmoothBlink(*image, 3, 0.1f, {1, 1, 1, 1}, {0, 0, 0, 1}));
    EXPECT_EQ(f.FramesUntilEnded("Blink"), 4) << "three passes of one frame each, then the end";
    EXPECT_EQ(image->color, other);
}

TEST(Tools, ColorSmoothBlinkStopsWhenTheImageIsSwitchedOff) {
    ToolsFixture f;
    const Color start{1, 1, 1, 1};
    engine::Image* image = test::AddImage(*f.node, start);
    f.owner->StartRoutine("Blink", Tools::ColorSmoothBlink(*image, 10, 0.05f, start, {0, 0, 0, 1}));
    f.engine.RunFrames(4);
    // Ten passes of 0.05 s would take at least 30 frames in all, so ending within 4 shows that the
    // routine stops early.
    f.node->SetActive(false);
    EXPECT_LE(f.FramesUntilEnded("Blink"), 4);
}

TEST(Tools, GetColorTransparentKeepsTheHueAndClearsTheOpacity) {
    // The result has opacity 0 whatever is passed as the last two arguments.
    EXPECT_EQ(Tools::GetColorTransparent(0.1f, 0.2f, 0.3f, 0.9f, 0.5f), (Color{0.1f, 0.2f, 0.3f, 0}));
}

TEST(Tools, TrueSizeIsTheSpriteSizeTimesTheLocalScale) {
    engine::Engine engine;
    engine::Node* parent = engine.CreateNode("Parent");
    parent->SetLocalScale({10, 10, 1});  // only the node's own scale counts
    engine::Node* node = parent->CreateChild("Item");
    test::AddSprite(*node, 100, 50);
    node->SetLocalScale({2, 3, 1});
    // The unscaled sprite measures 1 by 0.5 units, and the scale of 2 by 3 gives 2 by 1.5.
    // Counting the parent's scale as well would make it ten times larger.
    EXPECT_EQ(Tools::TrueSize(*node), (engine::Vec2{2, 1.5f}));
    // The parent has no sprite, and its size is then zero.
    EXPECT_EQ(Tools::TrueSize(*parent), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace kuroha
