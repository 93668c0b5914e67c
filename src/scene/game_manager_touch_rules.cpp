// The rooms' touch rules: some spots answer only once the story has reached them. A refusal with a
// text says why as a message; the storehouse refuses silently until its light is in place. A rule
// may name the item that switches its spot on: a player who has it selected is not refused, and
// the touch goes on to the spot under it (the release device's keypad lies on the device's cover,
// which takes the card key wherever it is touched).
#include <string>
#include <string_view>
#include <vector>

#include "scene/game_manager.h"
#include "scene/touch_rules.h"

namespace kuroha {
namespace {

struct TouchRule {
    std::string_view roomId;
    EventType type;          // the event concerned
    std::string_view eventId;
    std::vector<std::string_view> requiredFlags;  // all must be set
    std::string_view refusal;                     // empty: refused silently
    std::string_view passedWith = {};              // with this item selected the touch goes on
};

constexpr std::string_view kOutOfReachLantern = "上に提灯がある。しかし、手が届かない";
constexpr std::string_view kOutOfReach = "上に何かあるようだ。しかし、手が届かない";

const std::vector<TouchRule>& TouchRules() {
    static const std::vector<TouchRule> rules = {
        {"bg_game01_01", EventType::LOOK_GIMMICK, "gimmick001", {"ke005"}, "拘束具の解除装置は起動していない", "item005"},
        {"bg_game01_05", EventType::LOOK_GIMMICK, "gimmick008", {"ke018", "ke019A", "ke020B"}, "扉の解除装置は起動していない"},
        {"bg_game02_01", EventType::LOOK_SPARE, "spare043", {"ke043S"}, kOutOfReachLantern},
        {"bg_game02_01", EventType::LOOK_SPARE, "spare052", {"ke047S"}, kOutOfReachLantern},
        {"bg_game01_04a", EventType::LOOK_SPARE, "spare049", {"ke044S"}, kOutOfReach},
        {"bg_game02_04", EventType::LOOK_SPARE, "spare050", {"ke045S"}, kOutOfReach},
        {"bg_game01_02", EventType::LOOK_SPARE, "spare051", {"ke046S"}, kOutOfReach},
        {"bg_game02_03", EventType::LOOK_SPARE, "spare054", {"ke048S"}, kOutOfReach},
    };
    return rules;
}

// In the storehouse every event but the key event that puts the light in place waits for it.
constexpr std::string_view kDarkRoomId = "bg_game03_01";
constexpr std::string_view kLightEventId = "ke034";
constexpr std::string_view kLightPlacedFlag = "ke034S";

// The rule for this event in this room, or nullptr.
const TouchRule* FindTouchRule(const std::string& roomId, const EventItem& eventItem) {
    for (const TouchRule& rule : TouchRules()) {
        if (rule.roomId == roomId && rule.type == eventItem.eventType && rule.eventId == eventItem.eventId) return &rule;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string_view> SilentlyRequiredFlags(std::string_view roomId, EventType type, std::string_view eventId) {
    if (roomId != kDarkRoomId) return {};
    const bool isLightEvent = type == EventType::KEY_EVENT && eventId == kLightEventId;
    if (isLightEvent) return {};
    return {kLightPlacedFlag};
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
    const TouchRule* rule = FindTouchRule(roomId, eventItem);
    if (!rule || rule->passedWith.empty()) return false;
    const std::optional<KeyItem>& selected = inventory.SelectedItem();
    if (!selected || selected->keyId != rule->passedWith) return false;
    for (std::string_view flag : rule->requiredFlags) {
        if (!GetFlag(flag)) return true;
    }
    return false;
}

bool GameManager::CheckAvailableToTouch(const std::string& roomId, engine::Node*, const EventItem& eventItem) {
    const std::vector<std::string_view> silent = SilentlyRequiredFlags(roomId, eventItem.eventType, eventItem.eventId);
    for (std::string_view flag : silent) {
        if (!GetFlag(flag)) return false;
    }
    if (roomId == kDarkRoomId) return true;
    const TouchRule* rule = FindTouchRule(roomId, eventItem);
    if (!rule) return true;
    bool allowed = true;
    for (std::string_view flag : rule->requiredFlags) allowed = GetFlag(flag) && allowed;
    if (allowed) return true;
    if (!rule->refusal.empty()) {
        CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), std::string(rule->refusal), false, false,
                        nullptr, nullptr, nullptr, {});
        OpenPopupArea();
    }
    return false;
}

}  // namespace kuroha
