/*
 * Adds three listeners to the node's event trigger in Awake, creating the trigger if there is
 * none; each logs its event's kind and pointer position.
 */
#include "puzzles/gimmick_click_detector.h"

#include <string>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui_event_trigger.h"

namespace kuroha {

void GimmickClickDetector::Awake() {
    engine::EventTrigger* trigger = Owner().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = Owner().AddComponent<engine::EventTrigger>();
    const std::string name = Owner().Name();
    // Makes one listener per event kind. The name is copied, but the description is kept as a bare
    // pointer, so it must be a string literal.
    auto logLine = [name](const char* what) {
        return [name, what](engine::PointerEventData& data) {
            engine::Log::Info("GimmickClickDetector: [" + name + "] " + what + " at " + std::to_string(data.position.x) +
                              ", " + std::to_string(data.position.y));
        };
    };
    trigger->AddListener(engine::PointerEventType::PointerDown, logLine("pointer down"));
    trigger->AddListener(engine::PointerEventType::Drag, logLine("drag"));
    trigger->AddListener(engine::PointerEventType::EndDrag, logLine("end of drag"));
}

}  // namespace kuroha
