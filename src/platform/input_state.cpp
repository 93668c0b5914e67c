/*
 * Holds key presses in one shared state with two stages: reports fill a queue, then the frame
 * latch moves it aside and stamps it with the engine and frame number that readers must match. Tap
 * requests skip the latch and wait in one slot until taken.
 */
#include "platform/input_state.h"

#include "platform/engine.h"

namespace engine::Input {
namespace {

struct InputState {
    bool backQueued = false;
    bool backLatched = false;
    std::vector<NavKey> navQueued;
    std::vector<NavKey> navLatched;
    std::optional<Vec2> tap;
    std::uint64_t latchedFrame = 0;
    const Engine* latchedEngine = nullptr;  // identity only, never dereferenced
};

InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

void ReportBack() { State().backQueued = true; }

void NewFrame() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    InputState& s = State();
    s.backLatched = s.backQueued;
    s.backQueued = false;
    s.navLatched = std::move(s.navQueued);
    // A moved-from vector has unspecified contents, so clearing it ensures no key is latched
    // twice.
    s.navQueued.clear();
    s.latchedFrame = engine->FrameCount();
    s.latchedEngine = engine;
}

bool BackPressedThisFrame() {
    const InputState& s = State();
    const Engine* engine = Engine::Current();
    // The engine comparison stops a press latched in frame 7 of one engine from showing in frame 7
    // of another.
    return s.backLatched && engine && engine == s.latchedEngine && engine->FrameCount() == s.latchedFrame;
}

void ReportNavKey(NavKey key) { State().navQueued.push_back(key); }

std::vector<NavKey> NavKeysThisFrame() {
    const InputState& s = State();
    const Engine* engine = Engine::Current();
    if (!engine || engine != s.latchedEngine || engine->FrameCount() != s.latchedFrame) return {};
    return s.navLatched;
}

void RequestTap(Vec2 screenPixels) { State().tap = screenPixels; }

std::optional<Vec2> TakeRequestedTap() {
    std::optional<Vec2> tap = State().tap;
    State().tap.reset();
    return tap;
}

void Reset() { State() = InputState{}; }

}  // namespace engine::Input
