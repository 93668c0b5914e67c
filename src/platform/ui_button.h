#pragma once
// A clickable interface element. The pointer dispatcher sends it the press, the release and the
// click (press and release on it); a click calls Click(). Its graphic (targetGraphic, or the
// Graphic on its own node) is what the pointer hits and what the front end tints by state.
//
// Click handlers are settings: Clone copies them, like listeners stored with a template.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_event_trigger.h"

namespace engine {

class Graphic;

class Button final : public ComponentOf<Button>, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // empty = the Graphic on this node
    // Tints the front end multiplies into the graphic's colour for each state.
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.784f, 0.784f, 0.784f, 1};
    Color disabledTint{0.784f, 0.784f, 0.784f, 0.502f};

    const char* TypeName() const override { return "Button"; }
    void VisitReferences(ReferenceVisitor& visitor) override;
    void OnDisable() override { m_pressed = false; }

    void AddOnClick(std::function<void()> handler);
    void RemoveAllOnClick() { m_onClick.clear(); }
    std::size_t OnClickCount() const { return m_onClick.size(); }

    // A click: when the button is interactable and active and enabled, calls the click handlers in
    // the order they were added and answers true; otherwise does nothing and answers false.
    bool Click();
    // Calls the click handlers whatever the button's state (code that fires the event itself).
    // Handlers may add or remove handlers; the ones present when the call began all run.
    void InvokeOnClick();

    // The graphic the pointer hits: targetGraphic, else the Graphic on this node. Borrowed.
    Graphic* FindTargetGraphic() const;
    bool IsPressed() const { return m_pressed; }
    // The tint for the current state (disabled when not interactable, pressed while held).
    Color CurrentTint() const;

    bool HandlesPointerEvent(PointerEventType type) const override {
        return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
               type == PointerEventType::PointerClick;
    }
    void OnPointerDown(PointerEventData&) override { m_pressed = interactable; }
    void OnPointerUp(PointerEventData&) override { m_pressed = false; }
    void OnPointerClick(PointerEventData&) override { Click(); }

private:
    std::vector<std::function<void()>> m_onClick;
    bool m_pressed = false;
};

}  // namespace engine
