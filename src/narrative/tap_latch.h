#pragma once
// "The finger went down in this frame" for per-frame code. The front end hands pointer presses to
// the gesture manager in the input phase of a frame, before any Update; the latch listens to that
// manager and keeps one bit until its owner's Update takes it. Between Begin and End the owner
// must take the bit every frame (its Update does), so a press is seen in the frame it came in.
// Presses delivered between frames (tests, drivers) count for the next frame.
#include "platform/gesture_input.h"

namespace kuroha {

class TapLatch final : public engine::GestureListener {
public:
    TapLatch() = default;
    // A copy (a cloned component) starts unregistered and with no press held.
    TapLatch(const TapLatch& other) : engine::GestureListener(other) {}
    TapLatch& operator=(const TapLatch&) = delete;

    // Joins the process-wide gesture manager and forgets any earlier press.
    void Begin();
    // Leaves it; later presses are not seen.
    void End();
    // True once for the presses since the last call.
    bool TakeTap();

    void OnGestureDown(const engine::GestureInfo& info) override;

private:
    bool m_pressed = false;
};

}  // namespace kuroha
