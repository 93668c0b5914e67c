#pragma once
// A running object action: the animation an event plays on a room object and its collider, kept
// until it ends so that the same action is not started twice (game_manager_object_actions.cpp).
#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

struct ActionItem {  // fields in declaration order
    int32_t actionNumber = 0;
    engine::Handle<engine::Node> actionObject;
    engine::Handle<engine::Node> actionCollider;
    bool actionNeedPosition = false;
    engine::Vec3 actionDefaultObjectPosition{};
    engine::Vec3 actionDefaultColliderPosition{};
    std::string actionCode;
    std::string actionSoundCode;
};

}  // namespace kuroha
