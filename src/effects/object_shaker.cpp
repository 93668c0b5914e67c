/*
 * Hands each shake to the tween system and keeps no state; the setting is asked only at the start,
 * so turning it on does not stop a running shake.
 */
#include "effects/object_shaker.h"

#include "effects/motion_setting.h"
#include "platform/tween.h"

namespace kuroha {

void ObjectShaker::ShakeNormal(engine::Node& object) {
    if (IsMotionReduced()) return;
    engine::TweenOptions options;
    options.timeSeconds = kShakeSeconds;
    engine::ShakePosition(object, {0.3f, 0.1f, 0.0f}, options);
}

void ObjectShaker::ShakeLight(engine::Node& object) {
    if (IsMotionReduced()) return;
    engine::TweenOptions options;
    options.timeSeconds = kShakeSeconds;
    engine::ShakePosition(object, {0.2f, 0.0f, 0.0f}, options);
}

}  // namespace kuroha
