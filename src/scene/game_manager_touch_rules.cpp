// The rooms' touch rules, as the touchrules table gives them (data/touch_rule_table.h): some spots
// answer only once the story has reached them. A refusal with a text says why as a message; the
// storehouse refuses silently until its light is in place. A rule may name the item that switches
// its spot on: a player who has it selected is not refused, and the touch goes on to the spot under
// it (the release device's keypad lies on the device's cover, which takes the card key wherever it
// is touched).
#include <string>
#include <string_view>
#include <vector>

#include "data/touch_rule_table.h"
#include "scene/game_manager.h"
#include "scene/touch_rules.h"

namespace kuroha {
namespace {

// The first rule of the table naming this event in this room, or nullptr.
const TouchRule* FindTouchRule(std::string_view roomId, EventType type, std::string_view eventId) {
    return TouchRules::Find(roomId, EventTypeName(type), eventId);
}

}  // namespace

std::vector<std::string_view> SilentlyRequiredFlags(std::string_view roomId, EventType type, std::string_view eventId) {
    const TouchRule* rule = FindTouchRule(roomId, type, eventId);
    if (!rule || !rule->silent) return {};
    return {rule->requiredFlags.begin(), rule->requiredFlags.end()};
}

EventLiveRequirements LiveRequirementsOf(std::string_view roomId, const EventItem& event) {
    EventLiveRequirements live;
    if (!event.eventId.empty()) live.unset.push_back(event.eventId);
    for (const std::string& lock : event.eventLockIdList) {
        if (!lock.empty()) live.locks.push_back(lock);
    }
    for (std::string_view flag : SilentlyRequiredFlags(roomId, event.eventType, event.eventId)) live.set.emplace_back(flag);
    return live;
}

bool GameManager::IsPassedOverByTouchRule(const std::string& roomId, const EventItem& eventItem) {
    const TouchRule* rule = FindTouchRule(roomId, eventItem.eventType, eventItem.eventId);
    if (!rule || rule->passedWith.empty()) return false;
    const std::optional<KeyItem>& selected = inventory.SelectedItem();
    if (!selected || selected->keyId != rule->passedWith) return false;
    for (const std::string& flag : rule->requiredFlags) {
        if (!GetFlag(flag)) return true;
    }
    return false;
}

bool GameManager::CheckAvailableToTouch(const std::string& roomId, engine::Node*, const EventItem& eventItem) {
    const TouchRule* rule = FindTouchRule(roomId, eventItem.eventType, eventItem.eventId);
    if (!rule) return true;
    if (rule->silent) {
        for (const std::string& flag : rule->requiredFlags) {
            if (!GetFlag(flag)) return false;
        }
        return true;
    }
    bool allowed = true;
    for (const std::string& flag : rule->requiredFlags) allowed = GetFlag(flag) && allowed;
    if (allowed) return true;
    if (!rule->refusal.empty()) {
        CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), std::string(rule->refusal), false, false,
                        nullptr, nullptr, nullptr, {});
        OpenPopupArea();
    }
    return false;
}

}  // namespace kuroha
