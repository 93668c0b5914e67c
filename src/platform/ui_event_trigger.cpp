/*
 * Finds which component receives a pointer event and delivers it there. FindPointerHandler climbs
 * from a node to the first willing receiver, SendPointerEvent turns the event type into the
 * matching virtual call, and an EventTrigger passes that call through Invoke to its callbacks for
 * the type.
 */
#include "platform/ui_event_trigger.h"

#include "platform/node.h"

namespace engine {

void SendPointerEvent(PointerHandler& handler, PointerEventType type, PointerEventData& data) {
    switch (type) {
        case PointerEventType::PointerDown: handler.OnPointerDown(data); break;
        case PointerEventType::PointerUp: handler.OnPointerUp(data); break;
        case PointerEventType::PointerClick: handler.OnPointerClick(data); break;
        case PointerEventType::BeginDrag: handler.OnBeginDrag(data); break;
        case PointerEventType::Drag: handler.OnDrag(data); break;
        case PointerEventType::EndDrag: handler.OnEndDrag(data); break;
    }
}

PointerHandler* FindPointerHandler(const Node& start, PointerEventType type) {
    for (const Node* n = &start; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            // Skipped components do not stop the walk, so the event can still reach another
            // component or an ancestor.
            if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && handler->HandlesPointerEvent(type)) return handler;
        }
    }
    return nullptr;
}

void EventTrigger::AddListener(PointerEventType type, Callback callback) {
    // An empty callback would count in ListenerCount, making the trigger take events it has
    // nothing for, and would throw when called.
    if (!callback) return;
    m_listeners[static_cast<std::size_t>(type)].push_back(std::move(callback));
}

void EventTrigger::RemoveAllListeners(PointerEventType type) { m_listeners[static_cast<std::size_t>(type)].clear(); }

void EventTrigger::RemoveAllListeners() {
    for (auto& list : m_listeners) list.clear();
}

std::size_t EventTrigger::ListenerCount(PointerEventType type) const {
    return m_listeners[static_cast<std::size_t>(type)].size();
}

void EventTrigger::Invoke(PointerEventType type, PointerEventData& data) {
    // A copy: handlers may change the list while it runs.
    std::vector<Callback> listeners = m_listeners[static_cast<std::size_t>(type)];
    for (Callback& callback : listeners) callback(data);
}

}  // namespace engine
