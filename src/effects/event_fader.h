#pragma once
// Make one object vanish: fade its opacity to 0 (optionally growing, turning and moving it at the
// same time), then switch it off together with its parent's "TouchPoint". Key events and object
// actions use them to take things out of a room. While a fade runs (busy) further calls are ignored.
// With the player's reduced-motion setting on, every fade and its motions take a quarter of the time.
#include <cstddef>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace kuroha {

// The optional motions that go with a fade-out. Axis names are "x", "y" or "z"; an unknown name
// skips that motion with the tween system's log line.
struct FadeOutMotion {
    bool enlarge = false;
    float scale = 1;  // target scale on x and y
    bool rotate = false;
    std::string_view rotateForward = "z";
    float rotateAngle = 0;  // degrees
    bool move = false;
    std::string_view moveForward = "x";
    float moveDistance = 0;  // target coordinate on that axis, world units
};

class EventFader final : public engine::ComponentOf<EventFader> {
public:
    static constexpr float kFadeSeconds = 2.5f;
    static constexpr float kMoveSeconds = 1.5f;
    static constexpr float kBlackFadeSeconds = 2.0f;
    static constexpr float kBlackFadeDelaySeconds = 1.5f;
    static constexpr float kBlackLevel = 0.2f;

    bool busy = false;

    const char* TypeName() const override { return "EventFader"; }

    // Opacity 0 -> 1 over 2.5 s. It has no end step: the fader stays busy afterwards.
    void FadeIn();
    // Opacity 1 -> 0 over 2.5 s, then OnEventFaderCompleteHandler.
    void FadeOut(bool enlarge, float scale, bool rotate, std::string_view rotateForward, float rotateAngle, bool move,
                 std::string_view moveForward, float moveDistance);
    void FadeOut(const FadeOutMotion& motion);
    // Darkens to 0.2 over 2 s while, from 1.5 s on, the opacity goes 1 -> 0 over 2 s; then the end step.
    void FadeOutWithBlack();

    // Colour (1, 1, 1, a) on the object's image, else its sprite, else on the image or sprite of
    // the "Object" child of every direct child.
    void SetEventFaderValue(float a);
    void SetEventColorValue(float c);   // (c, c, c, 1) on the image, else the sprite
    void SetEventFaderValue2(float a);  // as SetEventFaderValue with (0.2, 0.2, 0.2, a)
    // Not busy; switches the object off, and its parent's child "TouchPoint" when there is one.
    void OnEventFaderCompleteHandler();

private:
    void SetFaderColor(engine::Color color);
};

class ObjectFader final : public engine::ComponentOf<ObjectFader> {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kEnlargeDelaySeconds = 0.1f;

    bool busy = false;
    std::size_t saveSiblingIndex = 0;  // the parent's drawing position among its siblings

    const char* TypeName() const override { return "ObjectFader"; }

    // Draws the parent on top while the object fades 1 -> 0 over 1 s, then OnCompleteHandler.
    void FadeOut(bool enlarge, float scale, bool rotate, std::string_view rotateForward, float rotateAngle, bool move,
                 std::string_view moveForward, float moveDistance);
    void FadeOut(const FadeOutMotion& motion);
    void SetValue(float a);  // (1, 1, 1, a) on the image, else the sprite
    // Not busy; the parent goes back to its drawing position; the object and the parent's
    // "TouchPoint" are switched off.
    void OnCompleteHandler();
};

// Switches off the parent's child "TouchPoint" of node, when there is one.
void HideParentTouchPoint(engine::Node& node);

}  // namespace kuroha
