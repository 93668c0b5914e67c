#pragma once
// What the rooms' touch rules (the touchrules table, data/touch_rule_table.h) ask of the flags, for
// tools that reason about which spots answer.
#include <string_view>
#include <vector>

#include "scene/touch_event.h"

namespace kuroha {

// The flags without which the room ignores the event without a word (nothing shown, nothing
// done): the flags of a "silent" rule, e.g. in the storehouse every event but hanging the light
// waits for the light. Empty when the room answers the event (perhaps with a refusal message).
std::vector<std::string_view> SilentlyRequiredFlags(std::string_view roomId, EventType type, std::string_view eventId);

// When the room offers an event to the player (it is live): every flag of unset is unset (the
// event is spent once its id is set) and every flag of set is set (its locks, and what the room
// silently waits for). A lock also passes while an object action of that code runs; the touch
// dispatch and keyboard play check that themselves.
struct EventLiveRequirements {
    std::vector<std::string> unset;
    std::vector<std::string> locks;
    std::vector<std::string> set;
};
EventLiveRequirements LiveRequirementsOf(std::string_view roomId, const EventItem& event);

}  // namespace kuroha
