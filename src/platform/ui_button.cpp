/*
 * Runs click handlers in order and derives the graphic and tint from the button's current state;
 * Click checks that state before calling InvokeOnClick, which checks nothing.
 */
#include "platform/ui_button.h"

#include "platform/node.h"
#include "platform/ui_graphic.h"

namespace engine {

void Button::VisitReferences(ReferenceVisitor& visitor) { visitor.Visit(targetGraphic); }

void Button::AddOnClick(std::function<void()> handler) {
    // Calling an empty std::function would throw std::bad_function_call, so empty ones never enter
    // the list.
    if (handler) m_onClick.push_back(std::move(handler));
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    InvokeOnClick();
    return true;
}

void Button::InvokeOnClick() {
    // A copy: a handler may clear or extend the list (a dialog rebinding its buttons).
    std::vector<std::function<void()>> handlers = m_onClick;
    for (auto& handler : handlers) handler();
}

Graphic* Button::FindTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    Node* owner = OwnerOrNull();
    return owner ? owner->GetComponent<Graphic>() : nullptr;
}

Color Button::CurrentTint() const {
    // Comes before the pressed check because interactable can be cleared while m_pressed is still
    // true.
    if (!interactable) return disabledTint;
    return m_pressed ? pressedTint : normalTint;
}

}  // namespace engine
