/*
 * Pins down which frame gets to see a reported back key press. Input::ReportBack queues a press,
 * Input::NewFrame latches it from the engine's input hook, and a watcher component then notes the
 * number of the frame whose update saw it. The queue is shared by the whole process, so each test
 * builds a Frames, which resets it at both ends.
 */
#include "platform/input_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine.h"

using engine::Engine;
namespace Input = engine::Input;

namespace {

// Notes, every frame, whether per-frame code saw the back key.
class BackWatcher final : public engine::ComponentOf<BackWatcher> {
public:
    const char* TypeName() const override { return "BackWatcher"; }
    void Update() override {
        if (Input::BackPressedThisFrame()) seenInFrames.push_back(engine::Time::FrameCount());
        // Runs after the check above, so a report made here cannot change what was noted for the
        // current frame.
        if (onUpdate) onUpdate();
    }
    std::vector<std::uint64_t> seenInFrames;
    std::function<void()> onUpdate;
};

// The front end's input phase: it reports the platform's events, then latches them.
struct Frames {
    Engine engine;
    BackWatcher* watcher = nullptr;
    bool pressInNextInputPhase = false;

    Frames() {
        Input::Reset();
        watcher = engine.CreateNode("watcher")->AddComponent<BackWatcher>();
        // The hook holds this pointer, so a Frames has to stay where it was built for as long as
        // the engine steps.
        engine.SetInputHook([this] {
            // Has to come before NewFrame: a report made after the latch would wait for the next
            // frame.
            if (pressInNextInputPhase) Input::ReportBack();
            pressInNextInputPhase = false;
            Input::NewFrame();
        });
    }
    ~Frames() { Input::Reset(); }
};

TEST(InputBackKey, IsVisibleInExactlyTheFrameAfterTheReport) {
    Frames f;
    f.engine.RunFrames(2);
    Input::ReportBack();  // between frames 2 and 3, as a platform event pump would
    EXPECT_FALSE(Input::BackPressedThisFrame()) << "not before the next frame's input phase";
    f.engine.RunFrames(3);
    // Counting starts at 1: frames 1 and 2 ran before the report, and of frames 3 to 5 just the
    // first sees it.
    EXPECT_EQ(f.watcher->seenInFrames, (std::vector<std::uint64_t>{3}));
    EXPECT_FALSE(Input::BackPressedThisFrame()) << "the end of the frame leaves nothing behind";
}

TEST(InputBackKey, AReportInsideTheInputPhaseCountsForThatFrame) {
    Frames f;
    f.engine.Step();
    f.pressInNextInputPhase = true;
    f.engine.RunFrames(2);
    EXPECT_EQ(f.watcher->seenInFrames, (std::vector<std::uint64_t>{2}));
}

TEST(InputBackKey, SeveralReportsBeforeOneFrameAreOnePress) {
    Frames f;
    Input::ReportBack();
    Input::ReportBack();
    f.engine.RunFrames(3);
    EXPECT_EQ(f.watcher->seenInFrames, (std::vector<std::uint64_t>{1}));
}

TEST(InputBackKey, AReportDuringTheUpdatesWaitsForTheNextFrame) {
    Frames f;
    bool reported = false;
    f.watcher->onUpdate = [&reported] {
        if (!reported) Input::ReportBack();
        reported = true;
    };
    f.engine.RunFrames(3);
    // Reported in the update of frame 1, after that frame's latch, so frame 2 is the first to see
    // it.
    EXPECT_EQ(f.watcher->seenInFrames, (std::vector<std::uint64_t>{2}));
}

TEST(InputBackKey, PressesInConsecutiveFramesAreSeenInEach) {
    Frames f;
    Input::ReportBack();
    f.engine.Step();
    Input::ReportBack();
    f.engine.RunFrames(2);
    EXPECT_EQ(f.watcher->seenInFrames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(InputBackKey, ResetForgetsAQueuedPress) {
    Frames f;
    Input::ReportBack();
    Input::Reset();
    f.engine.RunFrames(2);
    EXPECT_TRUE(f.watcher->seenInFrames.empty());
}

}  // namespace
