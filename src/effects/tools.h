#pragma once
// Small timed helpers any part of the game may run, and the 2D light they can drive.
//
// The four routines answer a per-frame step for engine::Component::StartRoutine, so they belong to
// whichever component starts them and end with it:
//   owner.StartRoutine("ChangeScale", kuroha::Tools::ChangeScale(node, 1.2f, 1.2f, 1.0f, 0.5f));
// Each routine holds weak handles: it ends quietly when its target is destroyed. Start values are
// read when the routine is made. The engine copies a routine's callable for every step, so each
// keeps its progress behind a shared pointer (a copy of the step shares it).
#include <functional>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
class Image;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace kuroha {

// A point light of the 2D scene; only its reach matters to the game (ChangeLightRange).
class PointLight2D final : public engine::ComponentOf<PointLight2D> {
public:
    float range = 1.0f;  // world units
    engine::Color color{};

    const char* TypeName() const override { return "PointLight2D"; }
};

// One frame of a routine: false when it is over.
using RoutineStep = std::function<bool(float deltaSeconds)>;

class Tools {
public:
    // Local scale from its present value to (x, y, z): t += frame time / duration each frame; ends
    // on the desired scale exactly when t reaches 1.
    static RoutineStep ChangeScale(engine::Node& object, float x, float y, float z, float durationSeconds);
    // Sprite colour from its present value to (r, g, b, a) over durationSeconds.
    static RoutineStep ChangeSpriteColor(engine::SpriteRenderer& sprite, float durationSeconds, float r, float g, float b,
                                         float a);
    // Light range from startRange to desiredRange over durationSeconds.
    static RoutineStep ChangeLightRange(PointLight2D& light, float startRange, float desiredRange, float durationSeconds);
    // count passes: a pass ramps the image from startColor to endColor over durationSeconds when it
    // shows startColor, back when it shows endColor, and does nothing otherwise; then waits a frame.
    // Ends early when the image's node is switched off.
    static RoutineStep ColorSmoothBlink(engine::Image& image, int count, float durationSeconds, engine::Color startColor,
                                        engine::Color endColor);

    // (r, g, b, 0): the colour made fully transparent; alpha is not used.
    static engine::Color GetColorTransparent(float r, float g, float b, float a, float alpha);
    // The sprite's size in the node's local units times the node's local scale (x and y); zero when
    // the node has no sprite.
    static engine::Vec2 TrueSize(const engine::Node& object);
};

}  // namespace kuroha
