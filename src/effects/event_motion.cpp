/*
 * Turns or slides the owner with tweens given absolute targets. The rotater queues the turn and
 * the optional way back in one call and uses busy to refuse overlapping turns; the slider keeps no
 * state and just starts a move.
 */
#include "effects/event_motion.h"

#include <optional>
#include <utility>

#include "platform/node.h"
#include "platform/tween.h"

namespace kuroha {

void EventRotater::Rotate(bool recover, float angle, float timeSeconds, float delaySeconds) {
    if (busy) return;
    busy = true;
    engine::TweenOptions turn;
    turn.timeSeconds = timeSeconds;
    turn.isLocal = true;
    engine::RotateTo(Owner(), {.z = angle}, std::move(turn));
    if (!recover) return;
    engine::TweenOptions back;
    back.timeSeconds = timeSeconds;
    // Both tweens are started now, so the delay counts from the call and not from the end of the
    // first turn. With a time of 1 s and a delay of 3 s, the object turns for 1 s, rests for 2 s
    // and is free again at 4 s.
    back.delaySeconds = delaySeconds;
    back.isLocal = true;
    back.onComplete = [self = engine::Handle<EventRotater>(this)] {
        if (self) self->OnEventRotaterCompleteHandler();
    };
    // The way back ends at 0 degrees, whatever the angle was before the call.
    engine::RotateTo(Owner(), {.z = 0.0f}, std::move(back));
}

void EventSlider::Slide(std::string_view moveForward, float moveDistance) {
    std::optional<engine::TweenAxes> axes = engine::TweenAxes::FromName(moveForward, moveDistance);
    // An unknown axis name means no slide at all.
    if (!axes) return;
    engine::TweenOptions slide;
    slide.timeSeconds = kSlideSeconds;
    slide.ease = engine::Ease::Linear;
    engine::MoveTo(Owner(), *axes, std::move(slide));
}

}  // namespace kuroha
