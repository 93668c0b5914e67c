/*
 * Fades an object's opacity between 0 and 1 and leaves it switched on. Both directions share one
 * routine, which sets busy, lifts the parent above its siblings and starts a tween; completion
 * clears busy and puts the parent back.
 */
#include "effects/object_switcher.h"

#include <optional>
#include <utility>

#include "effects/object_color.h"
#include "platform/node.h"
#include "platform/tween.h"

namespace kuroha {

void ObjectSwitcher::FadeIn(float actionTime) { Fade(0.0f, 1.0f, actionTime); }

void ObjectSwitcher::FadeOut(float actionTime) { Fade(1.0f, 0.0f, actionTime); }

void ObjectSwitcher::Fade(float from, float to, float actionTime) {
    if (busy) return;
    busy = true;
    if (engine::Node* parent = Owner().Parent()) {
        // Read before the move to the end, since completion uses it to restore the old drawing
        // order.
        saveSiblingIndex = parent->SiblingIndex();
        parent->SetAsLastSibling();
    }
    engine::Handle<ObjectSwitcher> self(this);
    engine::TweenOptions fade;
    fade.timeSeconds = actionTime;
    fade.onUpdate = [self](float a) {
        if (self) self->SetValue(a);
    };
    fade.onComplete = [self] {
        if (self) self->OnCompleteHandler();
    };
    // A refused tween (the node is going away) would leave the switcher busy for good.
    if (engine::TweenValue(Owner(), from, to, std::move(fade)) == 0) busy = false;
}

void ObjectSwitcher::SetValue(float a) { SetObjectColor(Owner(), {1, 1, 1, a}); }

void ObjectSwitcher::OnCompleteHandler() {
    busy = false;
    if (engine::Node* parent = Owner().Parent()) parent->SetSiblingIndex(saveSiblingIndex);
}

bool ObjectSwitcher::GetSwitchStatus() const {
    std::optional<engine::Color> color = FindObjectColor(Owner());
    // The comparison is exact, so an object halfway through a fade, or one with any tint, counts
    // as off.
    return color && *color == engine::Color{1, 1, 1, 1};
}

}  // namespace kuroha
