/*
 * Holds one bit: several presses between two TakeTap calls count as one, and both Begin and End
 * clear it.
 */
#include "narrative/tap_latch.h"

namespace kuroha {

void TapLatch::Begin() {
    m_pressed = false;
    engine::GestureInput::Shared().AddListener(*this);
}

void TapLatch::End() {
    engine::GestureInput::Shared().RemoveListener(*this);
    m_pressed = false;
}

bool TapLatch::TakeTap() {
    const bool pressed = m_pressed;
    m_pressed = false;
    return pressed;
}

void TapLatch::OnGestureDown(const engine::GestureInfo&) { m_pressed = true; }

}  // namespace kuroha
