// The puzzle templates' diagnostic click detector: one line per press, drag and end of drag on
// its node, naming the node and where; a click or a release writes nothing.
#include "puzzles/gimmick_click_detector.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui_event_trigger.h"

namespace kuroha {
namespace {

TEST(GimmickClickDetector, WritesOneLinePerPressDragAndEndOfDragOnItsNode) {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Dial3");
    node->AddComponent<GimmickClickDetector>();
    engine::EventTrigger* trigger = node->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << "the detector brings its own event trigger";
    struct Case {
        engine::PointerEventType type;
        const char* line;  // nothing for events it does not log
    };
    const Case kCases[] = {
        {engine::PointerEventType::PointerDown, "GimmickClickDetector: [Dial3] pointer down at 12.000000, 34.000000"},
        {engine::PointerEventType::Drag, "GimmickClickDetector: [Dial3] drag at 12.000000, 34.000000"},
        {engine::PointerEventType::EndDrag, "GimmickClickDetector: [Dial3] end of drag at 12.000000, 34.000000"},
        {engine::PointerEventType::PointerClick, nullptr},
        {engine::PointerEventType::PointerUp, nullptr},
        {engine::PointerEventType::BeginDrag, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::PointerEventData data;
        data.position = {12, 34};
        engine::LogCapture log;
        engine::SendPointerEvent(*trigger, c.type, data);
        if (c.line) {
            ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
            EXPECT_EQ(log.Lines()[0].text, c.line);
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Joined();
        }
    }
}

}  // namespace
}  // namespace kuroha
