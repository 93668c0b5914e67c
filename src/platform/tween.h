#pragma once
// Tweens: timed changes of a number or of a node's position, scale or rotation, owned by the node.
// They end with their node, pause while it is inactive in the hierarchy, and advance in the
// engine's tween phase by the scaled frame time. docs/tweens.md gives the timing rules, the
// exact curves and a table of values at known frames.
//
//   TweenOptions fade;
//   fade.timeSeconds = 2.5f;
//   fade.onUpdate = [image](float alpha) { image->SetAlpha(alpha); };
//   TweenValue(node, 1.0f, 0.0f, std::move(fade));
//   MoveTo(node, {.x = 2.0f}, {.timeSeconds = 1.5f});
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace engine {

class Node;
struct NodeTweens;

// Easing curves: each maps the time fraction p in 0..1 to the eased fraction, exactly 0 at p = 0
// and exactly 1 at p = 1. docs/tweens.md gives every formula.
enum class Ease {
    Linear,
    OutExpo,  // the default: fast start, slow settle
    InExpo,
    InOutExpo,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
};

// The eased fraction for time fraction p (clamped to 0..1 first).
float EaseFraction(Ease ease, float p);
// The ease named like the effect settings name it ("linear", "easeOutExpo", "easeInOutSine", ...);
// empty for an unknown name (no log: the caller knows what the name was for).
std::optional<Ease> FindEase(std::string_view name);
const char* EaseName(Ease ease);

// What a tween does when it reaches its end: stop; start again from its start; or run back.
// A looping tween calls onComplete at the end of every pass and waits its delay before each pass.
enum class TweenLoop { None, Loop, PingPong };

// 0 is "no tween" (a start that was refused).
using TweenId = std::uint32_t;

struct TweenOptions {
    float timeSeconds = 1.0f;  // length of one pass, after the delay
    float delaySeconds = 0.0f;
    Ease ease = Ease::OutExpo;  // shakes ignore it
    TweenLoop loop = TweenLoop::None;
    // Move, rotate and shake tweens work on the world position or rotation unless this is set;
    // then they work on the values relative to the parent. Scale is always the local scale.
    bool isLocal = false;
    // StopTween and HasTween find a tween by this name; an empty name matches nothing.
    std::string name;
    // Every step: value tweens pass their value, move/scale/rotate tweens the eased fraction of
    // the pass, shakes the time fraction. The last step of a pass passes the exact end value.
    std::function<void(float value)> onUpdate;
    // Once at the end of a pass, right after its last onUpdate.
    std::function<void()> onComplete;
    // Seed of the shake's own random sequence: the same seed gives the same shake.
    std::uint32_t shakeSeed = 1;
};

// Target values per axis; an absent axis is not touched by the tween.
struct TweenAxes {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;

    // One axis by its name "x", "y" or "z"; empty, with a log line, for any other name.
    static std::optional<TweenAxes> FromName(std::string_view axis, float value);
};

// Each start function answers the new tween's id, or 0 (with a log line) when the node is being
// destroyed. The tween belongs to the node. It is first advanced in the frame after the one in
// which it was started (a tween started before the first frame, in frame 1).

// A number from `from` to `to`, handed to onUpdate each step; the last value is exactly `to`.
TweenId TweenValue(Node& node, float from, float to, TweenOptions options = {});
// Moves the named axes of the position to the given coordinates.
TweenId MoveTo(Node& node, TweenAxes position, TweenOptions options = {});
// Moves the named axes of the position by the given distances (measured when the delay is over).
TweenId MoveBy(Node& node, TweenAxes offset, TweenOptions options = {});
// Puts the named axes at the given coordinates now and moves them back to where they were.
TweenId MoveFrom(Node& node, TweenAxes position, TweenOptions options = {});
// Scales the named axes of the local scale to the given factors.
TweenId ScaleTo(Node& node, TweenAxes scale, TweenOptions options = {});
// Turns to the given angle in degrees the short way round (at most half a turn), ending on
// exactly that angle. Nodes turn about z only: an x or y angle is ignored with a log line.
TweenId RotateTo(Node& node, TweenAxes degrees, TweenOptions options = {});
// Shakes the position by up to `amount` per axis, falling off to nothing, and puts the node back
// where it was at the end (also when the shake is stopped early). Axes with amount 0 are untouched.
TweenId ShakePosition(Node& node, Vec3 amount, TweenOptions options = {});

// Stopped tweens call nothing more and leave the node where it is (a shake puts it back).
// Stopping from inside a tween callback is safe, the running tween's own included.
void StopTweens(Node& node);
void StopTween(Node& node, std::string_view name);  // every tween of that name
void StopTween(Node& node, TweenId id);
// Tweens that have not ended or been stopped, those still in their delay or paused included.
std::size_t CountTweens(const Node& node);
bool HasTween(const Node& node, std::string_view name);
bool HasTween(const Node& node, TweenId id);
// Live tweens that end by themselves (looping ones never do).
std::size_t CountFiniteTweens(const Node& node);

// The engine's tween phase: advances the node's tweens by deltaSeconds (scaled frame time) and
// answers whether any remain. Called once per frame for every node that has tweens.
bool StepNodeTweens(Node& node, float deltaSeconds);

}  // namespace engine
