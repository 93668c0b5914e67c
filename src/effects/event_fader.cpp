/*
 * Takes an object out of view with value tweens: a fade call sets busy, each tween tick writes a
 * whole colour through SetObjectColor, and the completion of a fade-out clears busy, switches the
 * node off and hides the parent's TouchPoint. The optional scale, turn and move run as separate
 * tweens that the end step does not wait for. Tween callbacks hold a Handle and test it, because a
 * tween may still tick after the component is gone. Durations passed through FadeSeconds are
 * settled as the tween is made, so a later change of the setting leaves a running fade alone.
 */
#include "effects/event_fader.h"

#include <optional>
#include <utility>

#include "effects/motion_setting.h"
#include "effects/object_color.h"
#include "platform/node.h"
#include "platform/tween.h"

namespace kuroha {
namespace {

using engine::Handle;
using engine::TweenAxes;
using engine::TweenOptions;

// The scale, turn and move that may go with a fade-out. Scale uses the default time and ease; the
// turn takes 1 s in the parent's space; the move takes moveSeconds in world space.
void StartFadeOutMotions(engine::Node& node, const FadeOutMotion& motion, float enlargeDelaySeconds, float moveSeconds) {
    if (motion.enlarge) {
        TweenOptions grow;
        grow.delaySeconds = enlargeDelaySeconds;
        engine::ScaleTo(node, {.x = motion.scale, .y = motion.scale}, std::move(grow));
    }
    if (motion.rotate) {
        if (std::optional<TweenAxes> axes = TweenAxes::FromName(motion.rotateForward, motion.rotateAngle)) {
            TweenOptions turn;
            turn.timeSeconds = 1.0f;
            turn.isLocal = true;
            engine::RotateTo(node, *axes, std::move(turn));
        }
    }
    if (motion.move) {
        if (std::optional<TweenAxes> axes = TweenAxes::FromName(motion.moveForward, motion.moveDistance)) {
            TweenOptions slide;
            slide.timeSeconds = moveSeconds;
            engine::MoveTo(node, *axes, std::move(slide));
        }
    }
}

// Fills the struct by position, so the argument order must follow the fields of FadeOutMotion; two
// swapped bools or floats would still compile. The axis names stay views into the caller's text.
FadeOutMotion MotionOf(bool enlarge, float scale, bool rotate, std::string_view rotateForward, float rotateAngle,
                       bool move, std::string_view moveForward, float moveDistance) {
    return {enlarge, scale, rotate, rotateForward, rotateAngle, move, moveForward, moveDistance};
}

}  // namespace

void HideParentTouchPoint(engine::Node& node) {
    if (engine::Node* parent = node.Parent()) {
        if (engine::Node* touchPoint = parent->FindChild("TouchPoint")) touchPoint->SetActive(false);
    }
}

// ---------------------------------------------------------------- EventFader

void EventFader::FadeIn() {
    if (busy) return;
    busy = true;
    TweenOptions fade;
    fade.timeSeconds = FadeSeconds(kFadeSeconds);
    fade.onUpdate = [self = Handle<EventFader>(this)](float a) {
        if (self) self->SetEventFaderValue(a);
    };
    engine::TweenValue(Owner(), 0.0f, 1.0f, std::move(fade));
}

void EventFader::FadeOut(bool enlarge, float scale, bool rotate, std::string_view rotateForward, float rotateAngle,
                         bool move, std::string_view moveForward, float moveDistance) {
    FadeOut(MotionOf(enlarge, scale, rotate, rotateForward, rotateAngle, move, moveForward, moveDistance));
}

void EventFader::FadeOut(const FadeOutMotion& motion) {
    if (busy) return;
    busy = true;
    Handle<EventFader> self(this);
    TweenOptions fade;
    fade.timeSeconds = FadeSeconds(kFadeSeconds);
    fade.onUpdate = [self](float a) {
        if (self) self->SetEventFaderValue(a);
    };
    fade.onComplete = [self] {
        if (self) self->OnEventFaderCompleteHandler();
    };
    engine::TweenValue(Owner(), 1.0f, 0.0f, std::move(fade));
    // The move ends before the object vanishes: 1.5 s against a 2.5 s fade, or 0.375 s against
    // 0.625 s with reduced motion.
    StartFadeOutMotions(Owner(), motion, 0.0f, FadeSeconds(kMoveSeconds));
}

void EventFader::FadeOutWithBlack() {
    if (busy) return;
    busy = true;
    Handle<EventFader> self(this);
    TweenOptions darken;
    darken.timeSeconds = FadeSeconds(kBlackFadeSeconds);
    darken.onUpdate = [self](float c) {
        if (self) self->SetEventColorValue(c);
    };
    engine::TweenValue(Owner(), 1.0f, kBlackLevel, std::move(darken));

    // Delay and durations shrink by the same share, which keeps the overlap in proportion:
    // darkening runs 0 to 2 s and this fade 1.5 to 3.5 s, or 0 to 0.5 s and 0.375 to 0.875 s when
    // reduced. This tween ends last, so it alone carries the end step.
    TweenOptions fade;
    fade.timeSeconds = FadeSeconds(kBlackFadeSeconds);
    fade.delaySeconds = FadeSeconds(kBlackFadeDelaySeconds);
    fade.onUpdate = [self](float a) {
        if (self) self->SetEventFaderValue2(a);
    };
    fade.onComplete = [self] {
        if (self) self->OnEventFaderCompleteHandler();
    };
    engine::TweenValue(Owner(), 1.0f, 0.0f, std::move(fade));
}

void EventFader::SetFaderColor(engine::Color color) {
    // An owner with an image or sprite of its own stops here, and its members are never coloured.
    if (SetObjectColor(Owner(), color)) return;
    // A group without a picture of its own: fade the "Object" part of every member.
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        if (engine::Node* part = Owner().Child(i)->FindChild("Object")) SetObjectColor(*part, color);
    }
}

void EventFader::SetEventFaderValue(float a) { SetFaderColor({1, 1, 1, a}); }

void EventFader::SetEventColorValue(float c) { SetObjectColor(Owner(), {c, c, c, 1}); }

// Holds the grey at the level where the darkening ended; writing white here would make the picture
// flash bright again as it fades.
void EventFader::SetEventFaderValue2(float a) { SetFaderColor({kBlackLevel, kBlackLevel, kBlackLevel, a}); }

void EventFader::OnEventFaderCompleteHandler() {
    // Free again before the node goes off, so a later fade is accepted once something switches the
    // node back on. The colour is not restored: the object keeps what the last tick wrote.
    busy = false;
    Owner().SetActive(false);
    HideParentTouchPoint(Owner());
}

// ---------------------------------------------------------------- ObjectFader

void ObjectFader::FadeOut(bool enlarge, float scale, bool rotate, std::string_view rotateForward, float rotateAngle,
                          bool move, std::string_view moveForward, float moveDistance) {
    FadeOut(MotionOf(enlarge, scale, rotate, rotateForward, rotateAngle, move, moveForward, moveDistance));
}

void ObjectFader::FadeOut(const FadeOutMotion& motion) {
    // This also protects saveSiblingIndex: a second call during a fade would save the parent's
    // temporary last place as its home.
    if (busy) return;
    busy = true;
    if (engine::Node* parent = Owner().Parent()) {
        // Must be read before the parent moves. With five siblings, a parent at index 2 goes to 4
        // for the fade and OnCompleteHandler puts it back at 2.
        saveSiblingIndex = parent->SiblingIndex();
        parent->SetAsLastSibling();
    }
    Handle<ObjectFader> self(this);
    TweenOptions fade;
    fade.timeSeconds = FadeSeconds(kFadeSeconds);
    fade.onUpdate = [self](float a) {
        if (self) self->SetValue(a);
    };
    fade.onComplete = [self] {
        if (self) self->OnCompleteHandler();
    };
    engine::TweenValue(Owner(), 1.0f, 0.0f, std::move(fade));
    // Growth starts 0.1 s after the fade (0.025 s when reduced), while the move lasts exactly as
    // long as the fade.
    StartFadeOutMotions(Owner(), motion, FadeSeconds(kEnlargeDelaySeconds), FadeSeconds(1.0f));
}

void ObjectFader::SetValue(float a) { SetObjectColor(Owner(), {1, 1, 1, a}); }

void ObjectFader::OnCompleteHandler() {
    busy = false;
    if (engine::Node* parent = Owner().Parent()) parent->SetSiblingIndex(saveSiblingIndex);
    Owner().SetActive(false);
    HideParentTouchPoint(Owner());
}

}  // namespace kuroha
