/*
 * Fills TouchEvent components from layout data and converts event types to and from the names
 * written there. One name table serves the reader and both lookups, so they agree on every
 * spelling. Registration hands the registry a reader that first sizes the event list and then
 * fills each entry in place.
 */
#include "scene/touch_event.h"

#include <span>

#include <nlohmann/json.hpp>

#include "platform/component_registry.h"

namespace kuroha {
namespace {

// The event types by the names the layouts and the touch rules write.
constexpr engine::EnumName<EventType> kEventTypeNames[] = {
    {"EVENT_NULL", EventType::EVENT_NULL},
    {"GET_ITEM", EventType::GET_ITEM},
    {"OBJECT_CHANGE_STATE", EventType::OBJECT_CHANGE_STATE},
    {"MOVE_MAIN_ROOM", EventType::MOVE_MAIN_ROOM},
    {"MOVE_SUB_ROOM", EventType::MOVE_SUB_ROOM},
    {"LOOK_SPARE", EventType::LOOK_SPARE},
    {"KEY_EVENT", EventType::KEY_EVENT},
    {"ITEM_CHANGE_STATE", EventType::ITEM_CHANGE_STATE},
    {"ITEM_SYNTHESIZE", EventType::ITEM_SYNTHESIZE},
    {"ITEM_CHANGE_SELF", EventType::ITEM_CHANGE_SELF},
    {"OBJECT_ACTION", EventType::OBJECT_ACTION},
    {"ITEM_DISASSEMBLE", EventType::ITEM_DISASSEMBLE},
    {"LOOK_GIMMICK", EventType::LOOK_GIMMICK},
    {"DISPLAY_MESSAGE", EventType::DISPLAY_MESSAGE},
};

// The failure check comes after the last field, so one bad field does not stop the later ones from
// being read; the result still turns false.
bool ReadEventItem(engine::FieldReader& fields, EventItem& item) {
    fields.ReadEnum("eventType", item.eventType, std::span<const engine::EnumName<EventType>>(kEventTypeNames));
    fields.Read("eventId", item.eventId);
    fields.Read("eventIdSuffix", item.eventIdSuffix);
    fields.Read("eventRequirementId", item.eventRequirementId);
    fields.Read("eventLockId", item.eventLockId);
    fields.Read("eventLockIdList", item.eventLockIdList);
    fields.Read("eventChecked", item.eventChecked);
    fields.Read("eventSeName", item.eventSeName);
    // The local starts from the entry's present value, so a read that writes nothing leaves the
    // message type as it was.
    int messageType = item.eventMessageType;
    fields.Read("eventMessageType", messageType);
    item.eventMessageType = messageType;
    fields.Read("eventMessageList", item.eventMessageList);
    fields.Read("eventMessageListEN", item.eventMessageListEN);
    // The handles are written once the whole template exists, so they must not move afterwards:
    // the list was sized before the first element was read.
    fields.ReadNodeRef("eventLinkedObject1", item.eventLinkedObject1);
    fields.ReadNodeRef("eventLinkedObject2", item.eventLinkedObject2);
    fields.ReadNodeRef("eventLinkedObject3", item.eventLinkedObject3);
    return !fields.Failed();
}

// Without an "eventItemList" member the component keeps the list it already has.
void ReadTouchEvent(TouchEvent& touch, engine::FieldReader& fields) {
    const nlohmann::json* list = fields.Raw("eventItemList");
    if (list == nullptr) return;
    // Three elements give three default entries, so indexes 0 to 2 are valid in the callback
    // below, which must not grow or shrink the list.
    if (list->is_array()) touch.eventItemList.assign(list->size(), EventItem{});
    fields.ForEachObject("eventItemList", [&touch](engine::FieldReader& element, std::size_t index) {
        return ReadEventItem(element, touch.eventItemList[index]);
    });
}

}  // namespace

// A value without a row in the table gives an empty view.
std::string_view EventTypeName(EventType type) {
    for (const engine::EnumName<EventType>& named : kEventTypeNames) {
        if (named.value == type) return named.name;
    }
    return {};
}

// The match is exact, including case: "GET_ITEM" is found, "get_item" gives nullopt. "EVENT_NULL"
// has a row of its own, so it gives a value and not nullopt.
std::optional<EventType> EventTypeNamed(std::string_view name) {
    for (const engine::EnumName<EventType>& named : kEventTypeNames) {
        if (named.name == name) return named.value;
    }
    return std::nullopt;
}

bool RegisterTouchEventComponent(engine::ComponentRegistry& registry) {
    return registry.RegisterType<TouchEvent>(TouchEvent::kTypeName, &ReadTouchEvent);
}

void RegisterTouchEventComponent() {
    // The function-local static runs the registration in the first call only; later calls leave
    // the registry alone.
    static const bool registered = RegisterTouchEventComponent(engine::GetComponentRegistry());
    (void)registered;
}

}  // namespace kuroha
