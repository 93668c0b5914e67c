#pragma once
// Pointer events of the interface and the components that receive them.
//
// Screen convention: every screen position here is in pixels of the drawable area with the origin
// at the top-left corner, x to the right and y DOWN (as the window system reports the mouse and
// touches). Camera::ScreenToWorld takes the same convention.
//
// How the pointer dispatcher (event_system.h) finds a receiver: it takes the topmost node under the
// pointer that takes pointer events and walks from it up through its ancestors; the first
// component that is a PointerHandler, is active and enabled, and answers HandlesPointerEvent(type)
// receives that event (FindPointerHandler below does this walk). Drags go to the receiver of
// BeginDrag found at the press; a click needs the press and release on the same receiver.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {

class Node;

enum class PointerEventType : std::uint8_t { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
inline constexpr std::size_t kPointerEventTypeCount = 6;

// What one pointer event says. Positions and delta use the screen convention above.
struct PointerEventData {
    Vec2 position{};       // the pointer now, screen pixels (top-left origin, y down)
    Vec2 pressPosition{};  // where the press began, screen pixels
    Vec2 delta{};          // movement since the previous event of this pointer, screen pixels (y down)
    Vec3 worldPosition{};  // the pointer in the world of the camera that draws the receiver
    int pointerId = 0;     // 0 for the mouse / first finger
    bool dragging = false;  // a drag began during this press
    Handle<Node> pressNode;    // the node whose receiver took the press
    Handle<Node> currentNode;  // the topmost node under the pointer now (empty when none)
};

// A receiver of pointer events. Implemented by Button, EventTrigger and ScrollView (and game
// components such as the item list's clickable content). Every callback is a no-op by default;
// HandlesPointerEvent says which events a receiver takes, so one that takes only clicks lets a
// drag go on to a scroll view above it in the tree.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

// Calls the callback of handler that matches type.
void SendPointerEvent(PointerHandler& handler, PointerEventType type, PointerEventData& data);

// The receiver of type for a pointer over start: the first component of start or of one of its
// ancestors that is a PointerHandler, is active and enabled, and handles type. nullptr when none.
// Borrowed for the current call.
PointerHandler* FindPointerHandler(const Node& start, PointerEventType type);

// Handlers per event type, called in the order they were added. Unlike a receiver that takes
// everything, an event trigger takes only the event types it has handlers for, so a trigger with
// a click handler inside a scroll view does not swallow the view's drags. Handlers are copied by
// Clone (they are the trigger's settings).
class EventTrigger final : public ComponentOf<EventTrigger>, public PointerHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    const char* TypeName() const override { return "EventTrigger"; }

    void AddListener(PointerEventType type, Callback callback);
    void RemoveAllListeners(PointerEventType type);
    void RemoveAllListeners();
    std::size_t ListenerCount(PointerEventType type) const;

    bool HandlesPointerEvent(PointerEventType type) const override { return ListenerCount(type) > 0; }
    void OnPointerDown(PointerEventData& data) override { Invoke(PointerEventType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Invoke(PointerEventType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Invoke(PointerEventType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Invoke(PointerEventType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Invoke(PointerEventType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Invoke(PointerEventType::EndDrag, data); }

    // Calls the handlers of type in order. A handler may add or remove handlers or destroy the
    // trigger; the handlers present when the call began all run.
    void Invoke(PointerEventType type, PointerEventData& data);

private:
    std::array<std::vector<Callback>, kPointerEventTypeCount> m_listeners;
};

}  // namespace engine
