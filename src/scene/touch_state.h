#pragma once
// Which touch events the dispatch is running (game_manager_touch_events.cpp) and which of them
// opened the puzzle now shown, so that the puzzle's solved report can finish that event
// (game_manager_puzzles.cpp). Weak handles: a spot that died reads empty.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "scene/touch_event.h"

namespace kuroha {

class TouchState {
public:
    TouchEvent* CurrentEvents() const { return m_currentTouchEvent.Get(); }
    void SetCurrentEvents(engine::Handle<TouchEvent> events) { m_currentTouchEvent = events; }
    // The entry of the current events being run.
    void SetCurrentIndex(int32_t index) { m_currentTouchEventIndex = index; }
    // The current entry opened a puzzle: it is remembered as the puzzle's opener.
    void RememberCurrentAsPuzzleOpener() {
        m_currentTouchEventForGimmick = m_currentTouchEvent;
        m_currentTouchEventIndexForGimmick = m_currentTouchEventIndex;
    }
    // A puzzle opened another way (an automation command) names its opener itself.
    void RememberPuzzleOpener(engine::Handle<TouchEvent> events, int32_t index) {
        m_currentTouchEventForGimmick = events;
        m_currentTouchEventIndexForGimmick = index;
    }
    TouchEvent* PuzzleOpener() const { return m_currentTouchEventForGimmick.Get(); }
    int32_t PuzzleOpenerIndex() const { return m_currentTouchEventIndexForGimmick; }

    void VisitReferences(engine::ReferenceVisitor& visitor) {
        visitor.Visit(m_currentTouchEvent);
        visitor.Visit(m_currentTouchEventForGimmick);
    }

private:
    friend struct GameManagerTestAccess;  // the unit tests set up exact states (tests/unit/scene)

    engine::Handle<TouchEvent> m_currentTouchEvent;
    int32_t m_currentTouchEventIndex = 0;
    engine::Handle<TouchEvent> m_currentTouchEventForGimmick;
    int32_t m_currentTouchEventIndexForGimmick = 0;
};

}  // namespace kuroha
