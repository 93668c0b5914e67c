/*
 * Tests delayed calls and per-frame routines that a component starts on its node, driven by
 * stepping the engine by hand. The fixed clock advances a sixtieth of a second per frame, so times
 * turn into exact frame numbers that the callbacks record. A routine's step function returns true
 * to be called again in the next frame and false to end. The tests also cover what ends a routine
 * early and which routines and tweens count as pending work.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "unit/platform/lifecycle_recorder.h"

using engine::Engine;
using engine::Node;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Members are built in the order written and destroyed in reverse. The node needs the engine and
// the component needs both the node and the journal, so the order must stay.
struct Fixture {
    Journal journal;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* node = engine.CreateNode("Owner");
    Recorder* owner = node->AddComponent<Recorder>(&journal, "owner");
};

TEST(TimedRoutines, OneSecondDelayFiresOnFrameSixtyWithTheFixedClock) {
    Fixture f;
    // Zero means "not fired", which is unambiguous because the first stepped frame has number 1.
    std::uint64_t firedOn = 0;
    f.owner->DelayMethod(1.0f, [&] { firedOn = f.engine.FrameCount(); });
    f.engine.RunFrames(59);
    EXPECT_EQ(firedOn, 0u);
    f.engine.Step();
    EXPECT_EQ(firedOn, 60u);
    f.engine.RunFrames(5);
    EXPECT_EQ(firedOn, 60u) << "a delayed call runs once";
}

TEST(TimedRoutines, DelaysFollowTheTimeScale) {
    struct Case {
        const char* name;
        float delaySeconds;
        float timeScale;
        std::uint64_t frame;
    };
    // At 60 frames per second 0.1 s is 6 frames. At half speed 0.5 s of game time takes 1 s of
    // frames, so 60.
    const Case cases[] = {
        {"tenth of a second", 0.1f, 1.0f, 6},
        {"half speed doubles the frames", 0.5f, 0.5f, 60},
        {"zero wait runs on the next frame", 0.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.engine.Time().SetTimeScale(c.timeScale);
        std::uint64_t firedOn = 0;
        f.owner->DelayMethod(c.delaySeconds, [&] { firedOn = f.engine.FrameCount(); });
        // Runs far beyond the longest delay, so a call that comes late still records its frame and
        // shows up as a wrong number.
        f.engine.RunFrames(200);
        EXPECT_EQ(firedOn, c.frame);
    }
}

// The delayed call runs in frame 1 and starts "Tick" there, whose first step is frame 2. It
// returns true after one and two steps and false after the third, giving 2, 3, 4.
TEST(TimedRoutines, RoutineStartedDuringAFrameBeginsInTheNextFrame) {
    Fixture f;
    std::vector<std::uint64_t> steps;
    f.owner->DelayMethod(0.0f, [&] {
        f.owner->StartRoutine("Tick", [&](float) {
            steps.push_back(f.engine.FrameCount());
            return steps.size() < 3;
        });
    });
    f.engine.RunFrames(6);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{2, 3, 4}));
}

TEST(TimedRoutines, EndWithTheirOwnerNodeDeactivatedOrDestroyed) {
    {
        Fixture f;
        bool fired = false;
        f.owner->DelayMethod(0.5f, [&] { fired = true; });
        f.engine.RunFrames(10);
        // Switched off and on again with no frame between. A routine that was merely paused would
        // still fire within the 60 frames that follow, since 0.5 s is 30 frames.
        f.node->SetActive(false);
        f.node->SetActive(true);
        f.engine.RunFrames(60);
        EXPECT_FALSE(fired) << "deactivation ends the routine";
    }
    {
        Fixture f;
        bool fired = false;
        f.owner->DelayMethod(0.5f, [&] { fired = true; });
        // The pointer f.node is not used after this, because the node may be gone once the engine
        // steps.
        f.node->Destroy();
        f.engine.RunFrames(60);
        EXPECT_FALSE(fired) << "destruction ends the routine";
    }
    {
        Fixture f;
        bool fired = false;
        f.owner->DelayMethod(0.1f, [&] { fired = true; });
        f.owner->SetEnabled(false);
        f.engine.RunFrames(10);
        EXPECT_TRUE(fired) << "disabling the component alone keeps its routines";
    }
}

TEST(TimedRoutines, NamedRoutineCanBeStopped) {
    Fixture f;
    int blinks = 0;
    // Returns true without end, so StopRoutine alone can finish it; the count stays at the 3
    // frames run before the stop.
    f.owner->StartRoutine("Blink", [&](float) {
        ++blinks;
        return true;
    });
    f.owner->StartRoutine("Other", [&](float) { return true; });
    f.engine.RunFrames(3);
    EXPECT_TRUE(f.owner->IsRoutineRunning("Blink"));
    f.owner->StopRoutine("Blink");
    f.engine.RunFrames(3);
    EXPECT_EQ(blinks, 3);
    EXPECT_FALSE(f.owner->IsRoutineRunning("Blink"));
    EXPECT_TRUE(f.owner->IsRoutineRunning("Other"));
}

TEST(TimedRoutines, RefusedOnAnInactiveNodeWithALogLine) {
    Fixture f;
    f.node->SetActive(false);
    engine::LogCapture log;
    // A refused start returns the id 0, which is how a caller can tell that the call will not
    // come.
    EXPECT_EQ(f.owner->DelayMethod(1.0f, [] {}), 0u);
    EXPECT_TRUE(log.Contains("cannot start on an inactive node Owner"));
}

TEST(TimedRoutines, ACallbackMayDestroyItsOwnNode) {
    Fixture f;
    int after = 0;
    // Both calls fall due in the same frame, so the node is destroyed while its own routines are
    // being run; the engine must get through that list without touching freed memory.
    f.owner->DelayMethod(0.0f, [&] { f.node->Destroy(); });
    f.owner->DelayMethod(0.0f, [&] { ++after; });
    f.engine.RunFrames(3);
    EXPECT_EQ(f.engine.Find("Owner"), nullptr);
}

}  // namespace

namespace {

TEST(TimedRoutines, StateCapturedByAStepCallableLivesOnBetweenFrames) {
    Fixture f;
    std::vector<int> seen;
    // The counter n lives inside the lambda. If the engine called a fresh copy in each frame, seen
    // would be filled with ones and the routine would not end.
    f.owner->StartRoutine("Count", [&seen, n = 0](float) mutable {
        seen.push_back(++n);
        return n < 3;
    });
    f.engine.RunFrames(5);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace

namespace {

// Pending work as the solver waits on it: a delayed call or a per-frame routine until it ends, a
// tween that ends by itself; a looping tween and routines named endless do not count.
TEST(PendingWork, LastsUntilTheWorkEndsAndLeavesOutEndlessWork) {
    Fixture f;
    EXPECT_FALSE(f.engine.HasPendingWork());
    f.owner->DelayMethod(0.5f, [] {});
    EXPECT_TRUE(f.engine.HasPendingWork());
    // Half a second is 30 frames, so the call has just run when the check is made.
    f.engine.RunFrames(30);
    EXPECT_FALSE(f.engine.HasPendingWork()) << "the delayed call ran";

    int steps = 0;
    f.owner->StartRoutine("Pump", [&steps](float) { return ++steps < 1000; });
    EXPECT_TRUE(f.engine.HasPendingWork());
    // The names passed in are left out for this query only; the routine goes on running and is
    // still described below.
    EXPECT_FALSE(f.engine.HasPendingWork({"Pump"}));
    EXPECT_NE(f.engine.DescribePendingWork().find("Pump"), std::string::npos);
    f.owner->StopRoutine("Pump");

    engine::TweenOptions loop;
    loop.loop = engine::TweenLoop::Loop;
    loop.timeSeconds = 1.0f;
    engine::MoveTo(*f.node, engine::TweenAxes{2.0f, std::nullopt, std::nullopt}, loop);
    f.engine.Step();
    EXPECT_FALSE(f.engine.HasPendingWork()) << "a looping tween never ends by itself";
    // Removes the looping tween, so the next checks see just the one that ends.
    engine::StopTweens(*f.node);
    engine::TweenOptions once;
    once.timeSeconds = 0.5f;
    engine::MoveTo(*f.node, engine::TweenAxes{3.0f, std::nullopt, std::nullopt}, once);
    EXPECT_TRUE(f.engine.HasPendingWork());
    // The tween lasts 30 frames; the other 10 are margin.
    f.engine.RunFrames(40);
    EXPECT_FALSE(f.engine.HasPendingWork()) << "the tween ended";
}

}  // namespace
