#pragma once
// What the rooms' touch rules ask of the flags, for tools that reason about which spots answer.
#include <string_view>
#include <vector>

#include "scene/touch_event.h"

namespace kuroha {

// The flags without which the room ignores the event without a word (nothing shown, nothing
// done): in the storehouse every event but hanging the light waits for the light. Empty when the
// room answers the event (perhaps with a refusal message).
std::vector<std::string_view> SilentlyRequiredFlags(std::string_view roomId, EventType type, std::string_view eventId);

}  // namespace kuroha
