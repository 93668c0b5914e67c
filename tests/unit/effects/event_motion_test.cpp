/*
 * Runs the rotater and slider components on a child node and reads its transform after a set
 * number of simulated frames. The frame counts treat one frame as 1/60 s, so 30 frames are half a
 * second. A call only starts a motion, and the engine has to be stepped before the node moves.
 */
#include "effects/event_motion.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace kuroha {
namespace {

struct MotionFixture {
    engine::Engine engine;
    engine::Node* parent = engine.CreateNode("Parent");
    engine::Node* node = parent->CreateChild("Lever");
};

TEST(EventRotater, WithoutRecoverItTurnsAndStaysBusy) {
    MotionFixture f;
    // With the parent at 30 degrees, a turn applied in world space would not leave the local angle
    // at exactly 45.
    f.parent->SetLocalRotation(30);  // the turn is in the parent's space
    EventRotater* rotater = f.node->AddComponent<EventRotater>();
    rotater->Rotate(false, 45, 0.5f, 0);
    f.engine.RunFrames(30);
    EXPECT_EQ(f.node->LocalRotation(), 45.0f);
    EXPECT_TRUE(rotater->busy);
    // The second turn runs for its full 30 frames, so an accepted call would show up as a changed
    // angle.
    rotater->Rotate(false, -45, 0.5f, 0);
    f.engine.RunFrames(30);
    EXPECT_EQ(f.node->LocalRotation(), 45.0f) << "ignored while busy";
}

TEST(EventRotater, WithRecoverItTurnsBackAfterTheDelayAndIsFreeAgain) {
    MotionFixture f;
    EventRotater* rotater = f.node->AddComponent<EventRotater>();
    // The 1.0 s delay counts from the call, not from the end of the turn: frames 1 to 30 turn, 31
    // to 60 hold, and 61 to 90 turn back.
    rotater->Rotate(true, 60, 0.5f, 1.0f);
    f.engine.RunFrames(30);
    EXPECT_EQ(f.node->LocalRotation(), 60.0f);
    f.engine.RunFrames(30);  // the delay is over, the way back begins next frame
    EXPECT_EQ(f.node->LocalRotation(), 60.0f);
    EXPECT_TRUE(rotater->busy);
    f.engine.RunFrames(30);
    EXPECT_EQ(f.node->LocalRotation(), 0.0f);
    EXPECT_FALSE(rotater->busy);
}

TEST(EventSlider, SlidesTheNamedAxisAtAnEvenPaceInSixTenthsOfASecond) {
    MotionFixture f;
    f.node->SetLocalPosition({1, 2, 0});
    EventSlider* slider = f.node->AddComponent<EventSlider>();
    // The 5 is a target, not an offset. From y = 2 the distance is 3, so after 18 of 36 frames y
    // is 2 + 1.5 = 3.5, while x keeps its 1.
    slider->Slide("y", 5);
    f.engine.RunFrames(18);
    EXPECT_NEAR(f.node->Position().y, 3.5f, 1e-4f);
    EXPECT_EQ(f.node->Position().x, 1.0f);
    f.engine.RunFrames(18);
    EXPECT_EQ(f.node->Position().y, 5.0f);
}

TEST(EventSlider, UnknownAxisNameMovesNothing) {
    MotionFixture f;
    EventSlider* slider = f.node->AddComponent<EventSlider>();
    engine::LogCapture log;
    slider->Slide("w", 5);
    f.engine.RunFrames(40);
    EXPECT_EQ(f.node->Position(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(log.Contains("is not an axis name"));
}

}  // namespace
}  // namespace kuroha
