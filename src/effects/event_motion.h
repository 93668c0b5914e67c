#pragma once
// Turning and sliding an object for key events and object actions.
#include <string_view>

#include "platform/component.h"

namespace kuroha {

class EventRotater final : public engine::ComponentOf<EventRotater> {
public:
    bool busy = false;

    const char* TypeName() const override { return "EventRotater"; }

    // Turns about z to angle degrees in timeSeconds (parent's space). With recover it turns back to
    // 0 in timeSeconds, starting delaySeconds after the call, and is free again at the end; without
    // recover the rotater stays busy. Ignored while busy.
    void Rotate(bool recover, float angle, float timeSeconds, float delaySeconds);
    void OnEventRotaterCompleteHandler() { busy = false; }
};

class EventSlider final : public engine::ComponentOf<EventSlider> {
public:
    static constexpr float kSlideSeconds = 0.6f;

    const char* TypeName() const override { return "EventSlider"; }

    // Moves the named axis ("x", "y", "z") of the world position to moveDistance in 0.6 s at an
    // even pace. There is no busy flag: a later slide takes over.
    void Slide(std::string_view moveForward, float moveDistance);
};

}  // namespace kuroha
