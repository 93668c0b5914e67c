/*
 * Builds the timed steps for scale, sprite colour, light range and image blinking, and computes a
 * sprite's scaled size. Each of the four routine makers changes nothing itself: it returns a
 * callable that moves its target a little per call and answers false once it has written the exact
 * final value. Scale and light add up a fraction through RampStep, and the sprite colour adds up
 * seconds. The blink needs more memory between frames, so its step forwards to a shared
 * ColorBlink, which switches between ramping, closing a pass and choosing the next direction.
 */
#include "effects/tools.h"

#include <algorithm>
#include <memory>

#include "platform/node.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"

namespace kuroha {
namespace {

using engine::Color;
using engine::Handle;

// Alpha is interpolated like the other three channels, so a fade is a ramp to a target with
// another alpha.
Color LerpColor(Color from, Color to, float t) {
    return {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t), engine::Lerp(from.b, to.b, t),
            engine::Lerp(from.a, to.a, t)};
}

// The fraction a ramp of durationSeconds gains in one frame; a ramp without length ends at once.
float RampStep(float deltaSeconds, float durationSeconds) {
    // A frame of 0.25 s in a ramp of 0.5 s gives 0.5, so two such frames finish it. The test also
    // keeps a zero duration out of the division.
    return durationSeconds > 0 ? deltaSeconds / durationSeconds : 1.0f;
}

// ColorSmoothBlink as a state machine: each call is one frame of the pass loop.
struct ColorBlink {
    Handle<engine::Image> image;
    int count = 0;
    float durationSeconds = 0;
    Color startColor;
    Color endColor;
    int pass = 0;
    bool ramping = false;
    // Set when a ramp ends and cleared by the next Step, which is also the one that counts the
    // pass.
    bool waiting = false;  // the frame that closes a pass
    float t = 0;
    Color from;
    Color to;

    // With count 2, duration 0.5 and frames of 0.25 s, an image showing startColor ramps in frames
    // 1 and 2, closes the pass in 3, ramps back in 4 and 5, closes in 6, and the seventh call
    // answers false.
    bool Step(float deltaSeconds) {
        engine::Image* picture = image.Get();
        if (picture == nullptr) return false;
        if (waiting) {  // the pass's closing frame does nothing else
            waiting = false;
            ++pass;
            return true;
        }
        if (!ramping) {
            // Tested only between passes, so a node switched off during a ramp still gets the end
            // colour if the steps go on. A count of zero or less ends on the first call without
            // touching the image.
            if (pass >= count || !picture->Owner().IsActiveInHierarchy()) return false;
            // The direction comes from the colour on screen, not from the pass number. If both
            // colours are equal this branch wins.
            if (picture->color == startColor) {
                Begin(startColor, endColor);
            } else if (picture->color == endColor) {
                Begin(endColor, startColor);
            } else {
                ++pass;  // neither colour: this pass only waits its frame
                return true;
            }
        }
        // Also runs in the frame that called Begin, so a pass makes its first progress at once and
        // a zero duration jumps straight to the end colour.
        t += RampStep(deltaSeconds, durationSeconds);
        // The last frame writes the end colour itself, so the next pass recognises it.
        picture->color = t >= 1 ? to : LerpColor(from, to, t);
        if (t >= 1) {
            ramping = false;
            waiting = true;
        }
        return true;
    }

    void Begin(Color rampFrom, Color rampTo) {
        from = rampFrom;
        to = rampTo;
        t = 0;
        ramping = true;
    }
};

}  // namespace

RoutineStep Tools::ChangeScale(engine::Node& object, float x, float y, float z, float durationSeconds) {
    // Taken when the routine is made, not at its first step; a scale set in between is
    // overwritten.
    engine::Vec3 start = object.LocalScale();
    engine::Vec3 desired{x, y, z};
    auto t = std::make_shared<float>(0.0f);
    return [node = Handle<engine::Node>(&object), start, desired, durationSeconds, t](float dt) {
        engine::Node* n = node.Get();
        if (n == nullptr) return false;
        *t += RampStep(dt, durationSeconds);
        if (*t >= 1) {
            n->SetLocalScale(desired);
            return false;
        }
        n->SetLocalScale({engine::Lerp(start.x, desired.x, *t), engine::Lerp(start.y, desired.y, *t),
                          engine::Lerp(start.z, desired.z, *t)});
        return true;
    };
}

RoutineStep Tools::ChangeSpriteColor(engine::SpriteRenderer& sprite, float durationSeconds, float r, float g, float b,
                                     float a) {
    Color start = sprite.color;
    Color target{r, g, b, a};
    auto elapsed = std::make_shared<float>(0.0f);
    return [renderer = Handle<engine::SpriteRenderer>(&sprite), start, target, durationSeconds, elapsed](float dt) {
        engine::SpriteRenderer* s = renderer.Get();
        if (s == nullptr) return false;
        *elapsed += dt;
        // This test comes before the division below, so a zero duration lands on the target at the
        // first step, with no division by zero.
        if (*elapsed >= durationSeconds) {
            s->color = target;
            return false;
        }
        s->color = LerpColor(start, target, std::clamp(*elapsed / durationSeconds, 0.0f, 1.0f));
        return true;
    };
}

RoutineStep Tools::ChangeLightRange(PointLight2D& light, float startRange, float desiredRange, float durationSeconds) {
    auto t = std::make_shared<float>(0.0f);
    return [lamp = Handle<PointLight2D>(&light), startRange, desiredRange, durationSeconds, t](float dt) {
        PointLight2D* l = lamp.Get();
        if (l == nullptr) return false;
        *t += RampStep(dt, durationSeconds);
        // The start range comes from the caller, so the lamp's own range is not read and stays as
        // it is until the first step. The last step writes desiredRange and answers false in the
        // same call.
        l->range = *t >= 1 ? desiredRange : engine::Lerp(startRange, desiredRange, *t);
        return *t < 1;
    };
}

RoutineStep Tools::ColorSmoothBlink(engine::Image& image, int count, float durationSeconds, Color startColor,
                                    Color endColor) {
    auto blink = std::make_shared<ColorBlink>();
    blink->image = &image;
    blink->count = count;
    blink->durationSeconds = durationSeconds;
    blink->startColor = startColor;
    blink->endColor = endColor;
    return [blink](float dt) { return blink->Step(dt); };
}

Color Tools::GetColorTransparent(float r, float g, float b, float /*a*/, float /*alpha*/) { return {r, g, b, 0.0f}; }

engine::Vec2 Tools::TrueSize(const engine::Node& object) {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) return {};
    engine::Rect bounds = sprite->LocalBounds();
    engine::Vec3 scale = object.LocalScale();
    // Only the node's own scale is applied, not that of its parents. A flipped node (scale.x of
    // -1) gives a negative width.
    return {bounds.width * scale.x, bounds.height * scale.y};
}

}  // namespace kuroha
