#pragma once
// What a touchable spot of a room layout does: a TouchEvent component holding its EventItem list.
// Room, item, close-up and puzzle templates carry these; the touch dispatcher tries the events of
// the spot under the finger in list order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace engine {
class ComponentRegistry;
}

namespace kuroha {

enum class EventType : int32_t {
    EVENT_NULL = 0,
    GET_ITEM = 1,
    OBJECT_CHANGE_STATE = 2,
    MOVE_MAIN_ROOM = 3,
    MOVE_SUB_ROOM = 4,
    LOOK_SPARE = 5,
    KEY_EVENT = 6,
    ITEM_CHANGE_STATE = 7,
    ITEM_SYNTHESIZE = 8,
    ITEM_CHANGE_SELF = 9,
    OBJECT_ACTION = 10,
    ITEM_DISASSEMBLE = 11,
    LOOK_GIMMICK = 12,
    DISPLAY_MESSAGE = 13,
};

// The name the layouts and the touch rules write for a type ("LOOK_SPARE"), and the type of a name
// (nothing for a name no layout may write).
std::string_view EventTypeName(EventType type);
std::optional<EventType> EventTypeNamed(std::string_view name);

// Fields in declaration order, as the layouts give them.
struct EventItem {
    EventType eventType = EventType::EVENT_NULL;
    std::string eventId;             // target id by type; also the flag that marks the event spent
    std::string eventIdSuffix;       // second argument of some types
    std::string eventRequirementId;  // required item of some types
    std::string eventLockId;         // unused
    std::vector<std::string> eventLockIdList;  // every id must be a set flag or a running action
    bool eventChecked = false;       // unused
    std::string eventSeName;         // unused
    int32_t eventMessageType = 0;    // popup message type of DISPLAY_MESSAGE
    std::vector<std::string> eventMessageList;    // Japanese messages of DISPLAY_MESSAGE
    std::vector<std::string> eventMessageListEN;  // English messages of DISPLAY_MESSAGE
    engine::Handle<engine::Node> eventLinkedObject1;  // changed by key events and puzzle solutions
    engine::Handle<engine::Node> eventLinkedObject2;
    engine::Handle<engine::Node> eventLinkedObject3;
};

class TouchEvent final : public engine::ComponentOf<TouchEvent> {
public:
    static constexpr const char* kTypeName = "TouchEvent";
    const char* TypeName() const override { return kTypeName; }

    std::vector<EventItem> eventItemList;  // tried in list order

    void VisitReferences(engine::ReferenceVisitor& visitor) override {
        for (EventItem& e : eventItemList) {
            visitor.Visit(e.eventLinkedObject1);
            visitor.Visit(e.eventLinkedObject2);
            visitor.Visit(e.eventLinkedObject3);
        }
    }
};

// Registers TouchEvent with the component registry ("eventItemList": [{"eventType": "GET_ITEM",
// "eventId": "item001", "eventLinkedObject1": "../Event7/Object", ...}]); enum values by name.
void RegisterTouchEventComponent();
// The same into any registry (the content packer's checks, tests); false when the name was taken.
bool RegisterTouchEventComponent(engine::ComponentRegistry& registry);

}  // namespace kuroha
