// The tween system: per-node tween lists, their timing, and the start and stop operations.
//
// A node's tweens live in its NodeTweens and die with it. Callbacks may start or stop tweens on
// the same node, stop the running tween, deactivate or destroy the node, or even delete it at
// once (a scene switch from a callback): so the list is walked by index, entries are only marked
// while it is walked and swept afterwards, the callbacks are held by shared pointers that the
// step copies before calling, and after every callback the step checks through a weak handle
// that the node still exists before it touches anything again.
#include "platform/tween.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace engine {

struct NodeTweens {
    enum class Kind : std::uint8_t { Value, Position, Scale, Rotation, Shake };

    struct Callbacks {
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    struct Tween {
        TweenId id = 0;
        Kind kind = Kind::Value;
        bool relative = false;  // MoveBy: target holds distances
        TweenOptions options;   // settings only; the callbacks moved into `callbacks`
        std::shared_ptr<const Callbacks> callbacks;
        TweenAxes target;
        std::uint8_t axisMask = 0;  // axes the tween writes: bit 0 x, bit 1 y, bit 2 z
        float fromValue = 0;        // value tweens
        float toValue = 0;
        Vec3 amount{};      // shake amplitude
        Vec3 start{};       // the property when the delay ended
        Vec3 pathEnd{};     // where the curve heads (a rotation's short way round)
        Vec3 finalValue{};  // what the last step of a forward pass writes exactly
        double elapsedSeconds = 0;  // within the current pass, its delay included
        std::uint64_t startFrame = 0;
        std::uint32_t random = 0;
        int passSteps = 0;
        bool begun = false;     // the first delay is over and the start values are taken
        bool reversed = false;  // a ping-pong pass running back
        bool completed = false;
        bool stopped = false;
        bool Live() const { return !completed && !stopped; }
    };

    std::vector<Tween> list;
    bool stepping = false;
};

void NodeTweensDeleter::operator()(NodeTweens* tweens) const { delete tweens; }

NodeTweens& Node::EnsureTweens() {
    if (!m_tweens) m_tweens.reset(new NodeTweens());
    if (Engine* engine = Engine::Current()) engine->RegisterTweenOwner(*this);
    return *m_tweens;
}

namespace {

using Kind = NodeTweens::Kind;
using Tween = NodeTweens::Tween;

// Absorbs the float rounding of the fixed frame time: 60 steps of 1/60 s end a 1 s tween.
constexpr double kTimeEpsilon = 1e-6;
TweenId g_nextTweenId = 1;

bool IsBeingDestroyed(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n->IsDestroying()) return true;
    }
    return false;
}

float& AxisRef(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float AxisValue(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
std::optional<float>& AxisRef(TweenAxes& axes, int axis) { return axis == 0 ? axes.x : (axis == 1 ? axes.y : axes.z); }
const std::optional<float>& AxisOf(const TweenAxes& axes, int axis) {
    return axis == 0 ? axes.x : (axis == 1 ? axes.y : axes.z);
}
bool HasAxis(std::uint8_t mask, int axis) { return (mask >> axis) & 1u; }

std::uint8_t MaskOf(const TweenAxes& axes) {
    std::uint8_t mask = 0;
    for (int a = 0; a < 3; ++a) {
        if (AxisOf(axes, a)) mask = static_cast<std::uint8_t>(mask | (1u << a));
    }
    return mask;
}

// The angle difference brought into (-180, 180].
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 ReadProperty(const Node& node, Kind kind, bool isLocal) {
    switch (kind) {
        case Kind::Position:
        case Kind::Shake: return isLocal ? node.LocalPosition() : node.Position();
        case Kind::Scale: return node.LocalScale();
        case Kind::Rotation: return {0, 0, isLocal ? node.LocalRotation() : node.Rotation()};
        case Kind::Value: break;
    }
    return {};
}

// Writes the masked axes of value; the other axes keep what the node has now, so a tween on "x"
// and another on "y" can run side by side.
void WriteProperty(Node& node, Kind kind, bool isLocal, std::uint8_t mask, Vec3 value) {
    if (mask == 0) return;
    Vec3 current = ReadProperty(node, kind, isLocal);
    for (int a = 0; a < 3; ++a) {
        if (HasAxis(mask, a)) AxisRef(current, a) = AxisRef(value, a);
    }
    switch (kind) {
        case Kind::Position:
        case Kind::Shake:
            if (isLocal) node.SetLocalPosition(current);
            else node.SetPosition(current);
            break;
        case Kind::Scale: node.SetLocalScale(current); break;
        case Kind::Rotation:
            if (isLocal) node.SetLocalRotation(current.z);
            else node.SetRotation(current.z);
            break;
        case Kind::Value: break;
    }
}

// xorshift32: small, fast and the same on every platform, so a seed names one shake exactly.
std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

std::uint32_t ScrambleSeed(std::uint32_t seed) {
    // One round of a 32-bit mixer so that neighbouring seeds give unrelated sequences; xorshift
    // must never start from 0.
    std::uint32_t s = seed + 0x9E3779B9u;
    s = (s ^ (s >> 16)) * 0x85EBCA6Bu;
    s = (s ^ (s >> 13)) * 0xC2B2AE35u;
    s ^= s >> 16;
    return s != 0 ? s : 0x6D2B79F5u;
}

// Uniform in [-1, 1).
float RandomSigned(std::uint32_t& state) {
    return static_cast<float>(NextRandom(state) >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// A stopped shake puts the node back; other tweens leave it where it is. Calls nothing.
void StopOne(Node& node, Tween& tween) {
    if (!tween.Live()) return;
    tween.stopped = true;
    if (tween.kind == Kind::Shake && tween.begun) {
        WriteProperty(node, Kind::Shake, tween.options.isLocal, tween.axisMask, tween.start);
    }
}

void Sweep(NodeTweens& tweens) {
    std::erase_if(tweens.list, [](const Tween& t) { return !t.Live(); });
}

// Newer wins: a move, scale, rotate or shake tween whose delay is over stops the running tweens
// of its kind that drive one of its axes, so two tweens never fight over one value.
void StopConflicts(Node& node, NodeTweens& tweens, std::size_t index) {
    const Tween& t = tweens.list[index];
    if (t.kind == Kind::Value) return;
    for (std::size_t j = 0; j < tweens.list.size(); ++j) {
        Tween& other = tweens.list[j];
        if (j == index || !other.Live() || !other.begun || other.kind != t.kind) continue;
        if ((other.axisMask & t.axisMask) != 0) StopOne(node, other);
    }
}

void BeginTween(Node& node, NodeTweens& tweens, std::size_t index) {
    StopConflicts(node, tweens, index);
    Tween& t = tweens.list[index];
    t.begun = true;
    if (t.kind == Kind::Value) return;
    t.start = ReadProperty(node, t.kind, t.options.isLocal);
    t.pathEnd = t.start;
    t.finalValue = t.start;
    if (t.kind == Kind::Shake) return;
    for (int a = 0; a < 3; ++a) {
        if (!HasAxis(t.axisMask, a)) continue;
        const float target = *AxisOf(t.target, a);
        const float from = AxisValue(t.start, a);
        if (t.relative) {
            AxisRef(t.finalValue, a) = from + target;
            AxisRef(t.pathEnd, a) = from + target;
        } else if (t.kind == Kind::Rotation) {
            AxisRef(t.finalValue, a) = target;
            AxisRef(t.pathEnd, a) = from + WrapDegrees(target - from);
        } else {
            AxisRef(t.finalValue, a) = target;
            AxisRef(t.pathEnd, a) = target;
        }
    }
}

float Interpolate(float from, float to, float eased) {
    return static_cast<float>(from + (static_cast<double>(to) - from) * eased);
}

Vec3 ShakeOffset(Tween& t, double p, bool passDone) {
    if (passDone) return {};
    if (t.passSteps == 0) return t.amount;  // the impact: the full amount on the first step
    const float falloff = static_cast<float>(1.0 - p);
    Vec3 offset;
    for (int a = 0; a < 3; ++a) {
        // All three draws happen on every step so one axis's sequence does not depend on another's.
        AxisRef(offset, a) = AxisValue(t.amount, a) * falloff * RandomSigned(t.random);
    }
    return offset;
}

// Applies the tween at time fraction p of its pass; answers the value its onUpdate receives.
float ApplyTween(Node& node, Tween& t, double p, bool passDone) {
    const float eased = passDone ? 1.0f : EaseFraction(t.options.ease, static_cast<float>(p));
    switch (t.kind) {
        case Kind::Value: {
            const float a = t.reversed ? t.toValue : t.fromValue;
            const float b = t.reversed ? t.fromValue : t.toValue;
            return passDone ? b : Interpolate(a, b, eased);
        }
        case Kind::Shake: {
            Vec3 offset = ShakeOffset(t, p, passDone);
            WriteProperty(node, Kind::Shake, t.options.isLocal, t.axisMask, t.start + offset);
            return static_cast<float>(p);
        }
        case Kind::Position:
        case Kind::Scale:
        case Kind::Rotation: {
            const Vec3 a = t.reversed ? t.pathEnd : t.start;
            const Vec3 b = t.reversed ? t.start : t.pathEnd;
            const Vec3 end = t.reversed ? t.start : t.finalValue;
            Vec3 value;
            for (int i = 0; i < 3; ++i) {
                AxisRef(value, i) = passDone ? AxisValue(end, i) : Interpolate(AxisValue(a, i), AxisValue(b, i), eased);
            }
            WriteProperty(node, t.kind, t.options.isLocal, t.axisMask, value);
            return eased;
        }
    }
    return eased;
}

// The end of a pass: a plain tween is over, a looping one starts its next pass (delay first).
void FinishPass(Tween& t) {
    if (t.options.loop == TweenLoop::None) {
        t.completed = true;
        return;
    }
    t.elapsedSeconds = 0;
    t.passSteps = 0;
    if (t.options.loop == TweenLoop::PingPong) t.reversed = !t.reversed;
}

// Advances one tween by dt and runs its callbacks. Answers false when the node no longer exists
// afterwards (a callback deleted it): the caller must then touch nothing of it.
bool AdvanceTween(Node& node, NodeTweens& tweens, std::size_t index, float dt, const Handle<Node>& self) {
    {
        Tween& t = tweens.list[index];
        t.elapsedSeconds += dt;
        if (t.elapsedSeconds - t.options.delaySeconds <= kTimeEpsilon) return true;  // still waiting
        if (!t.begun) BeginTween(node, tweens, index);
    }
    Tween& t = tweens.list[index];
    const double run = t.elapsedSeconds - t.options.delaySeconds;
    const bool passDone = run >= t.options.timeSeconds - kTimeEpsilon;
    const double p = passDone ? 1.0 : run / t.options.timeSeconds;
    const float reported = ApplyTween(node, t, p, passDone);
    ++t.passSteps;
    if (passDone) FinishPass(t);

    const std::shared_ptr<const NodeTweens::Callbacks> callbacks = t.callbacks;
    if (!callbacks) return true;
    const TweenId id = t.id;
    if (callbacks->onUpdate) {
        callbacks->onUpdate(reported);
        if (!self.Get()) return false;
        if (IsBeingDestroyed(node)) return true;
    }
    if (passDone && callbacks->onComplete) {
        // The list may have grown (moved) during onUpdate, but entries keep their index while the
        // list is walked. A tween stopped by its own onUpdate does not complete.
        const Tween& now = tweens.list[index];
        if (now.id != id || now.stopped) return true;
        callbacks->onComplete();
        if (!self.Get()) return false;
    }
    return true;
}

void SanitizeSeconds(const Node& node, float& seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return;
    Log::Error("Tween: [" + node.Path() + "] " + what + " " + std::to_string(seconds) + " s is not valid; 0 s used");
    seconds = 0.0f;
}

TweenId StartTween(Node& node, Tween tween, const char* what) {
    if (IsBeingDestroyed(node)) {
        Log::Error("Tween: [" + node.Path() + "] " + what + " refused: the node is being destroyed");
        return 0;
    }
    SanitizeSeconds(node, tween.options.timeSeconds, "time");
    SanitizeSeconds(node, tween.options.delaySeconds, "delay");
    if (tween.options.onUpdate || tween.options.onComplete) {
        auto callbacks = std::make_shared<NodeTweens::Callbacks>();
        callbacks->onUpdate = std::move(tween.options.onUpdate);
        callbacks->onComplete = std::move(tween.options.onComplete);
        tween.callbacks = std::move(callbacks);
    }
    tween.options.onUpdate = nullptr;
    tween.options.onComplete = nullptr;
    tween.id = g_nextTweenId++;
    if (g_nextTweenId == 0) g_nextTweenId = 1;
    Engine* engine = Engine::Current();
    tween.startFrame = engine ? engine->FrameCount() : 0;
    const TweenId id = tween.id;
    node.EnsureTweens().list.push_back(std::move(tween));
    return id;
}

TweenId StartAxisTween(Node& node, Kind kind, TweenAxes axes, TweenOptions options, bool relative, const char* what) {
    Tween t;
    t.kind = kind;
    t.relative = relative;
    t.target = axes;
    t.axisMask = MaskOf(axes);
    t.options = std::move(options);
    return StartTween(node, std::move(t), what);
}

template <typename Match>
void StopMatching(Node& node, Match&& match) {
    NodeTweens* tweens = node.Tweens();
    if (!tweens) return;
    for (Tween& t : tweens->list) {
        if (t.Live() && match(t)) StopOne(node, t);
    }
    if (!tweens->stepping) Sweep(*tweens);
}

}  // namespace

std::optional<TweenAxes> TweenAxes::FromName(std::string_view axis, float value) {
    if (axis == "x") return TweenAxes{.x = value};
    if (axis == "y") return TweenAxes{.y = value};
    if (axis == "z") return TweenAxes{.z = value};
    Log::Error("Tween: [" + std::string(axis) + "] is not an axis name; expected x, y or z");
    return std::nullopt;
}

TweenId TweenValue(Node& node, float from, float to, TweenOptions options) {
    Tween t;
    t.kind = Kind::Value;
    t.fromValue = from;
    t.toValue = to;
    t.options = std::move(options);
    return StartTween(node, std::move(t), "value tween");
}

TweenId MoveTo(Node& node, TweenAxes position, TweenOptions options) {
    return StartAxisTween(node, Kind::Position, position, std::move(options), false, "move");
}

TweenId MoveBy(Node& node, TweenAxes offset, TweenOptions options) {
    return StartAxisTween(node, Kind::Position, offset, std::move(options), true, "move");
}

TweenId MoveFrom(Node& node, TweenAxes position, TweenOptions options) {
    if (IsBeingDestroyed(node)) {
        Log::Error("Tween: [" + node.Path() + "] move refused: the node is being destroyed");
        return 0;
    }
    const bool isLocal = options.isLocal;
    const std::uint8_t mask = MaskOf(position);
    const Vec3 current = ReadProperty(node, Kind::Position, isLocal);
    TweenAxes back;
    Vec3 jump = current;
    for (int a = 0; a < 3; ++a) {
        if (!HasAxis(mask, a)) continue;
        AxisRef(jump, a) = *AxisOf(position, a);
        AxisRef(back, a) = AxisValue(current, a);
    }
    WriteProperty(node, Kind::Position, isLocal, mask, jump);
    return MoveTo(node, back, std::move(options));
}

TweenId ScaleTo(Node& node, TweenAxes scale, TweenOptions options) {
    options.isLocal = true;
    return StartAxisTween(node, Kind::Scale, scale, std::move(options), false, "scale");
}

TweenId RotateTo(Node& node, TweenAxes degrees, TweenOptions options) {
    if (degrees.x || degrees.y) {
        Log::Error("Tween: [" + node.Path() + "] nodes turn about z only; the x and y angles are ignored");
        degrees.x.reset();
        degrees.y.reset();
    }
    return StartAxisTween(node, Kind::Rotation, degrees, std::move(options), false, "rotation");
}

TweenId ShakePosition(Node& node, Vec3 amount, TweenOptions options) {
    Tween t;
    t.kind = Kind::Shake;
    t.amount = amount;
    for (int a = 0; a < 3; ++a) {
        if (AxisValue(amount, a) != 0.0f) t.axisMask = static_cast<std::uint8_t>(t.axisMask | (1u << a));
    }
    t.random = ScrambleSeed(options.shakeSeed);
    t.options = std::move(options);
    return StartTween(node, std::move(t), "shake");
}

void StopTweens(Node& node) {
    StopMatching(node, [](const Tween&) { return true; });
}

void StopTween(Node& node, std::string_view name) {
    if (name.empty()) return;
    StopMatching(node, [name](const Tween& t) { return t.options.name == name; });
}

void StopTween(Node& node, TweenId id) {
    if (id == 0) return;
    StopMatching(node, [id](const Tween& t) { return t.id == id; });
}

std::size_t CountTweens(const Node& node) {
    const NodeTweens* tweens = node.Tweens();
    if (!tweens) return 0;
    std::size_t count = 0;
    for (const Tween& t : tweens->list) count += t.Live() ? 1 : 0;
    return count;
}

std::size_t CountFiniteTweens(const Node& node) {
    const NodeTweens* tweens = node.Tweens();
    if (!tweens) return 0;
    std::size_t count = 0;
    for (const Tween& t : tweens->list) count += t.Live() && t.options.loop == TweenLoop::None ? 1 : 0;
    return count;
}

bool HasTween(const Node& node, std::string_view name) {
    const NodeTweens* tweens = node.Tweens();
    if (!tweens || name.empty()) return false;
    for (const Tween& t : tweens->list) {
        if (t.Live() && t.options.name == name) return true;
    }
    return false;
}

bool HasTween(const Node& node, TweenId id) {
    const NodeTweens* tweens = node.Tweens();
    if (!tweens || id == 0) return false;
    for (const Tween& t : tweens->list) {
        if (t.Live() && t.id == id) return true;
    }
    return false;
}

bool StepNodeTweens(Node& node, float deltaSeconds) {
    NodeTweens* tweens = node.Tweens();
    if (!tweens) return false;
    if (tweens->stepping) return true;  // a callback ran a frame of its own; the outer step goes on
    // Callbacks never run once the node is on its way out; the tweens go with its memory.
    if (IsBeingDestroyed(node)) return false;
    if (!node.IsActiveInHierarchy()) return !tweens->list.empty();  // paused, time stands still

    Engine* engine = Engine::Current();
    const std::uint64_t frame = engine ? engine->FrameCount() : 0;
    const Handle<Node> self(&node);
    tweens->stepping = true;
    for (std::size_t i = 0; i < tweens->list.size(); ++i) {
        const Tween& t = tweens->list[i];
        // A tween started during this frame (in any phase) is first advanced next frame.
        if (!t.Live() || (engine && t.startFrame == frame)) continue;
        if (!AdvanceTween(node, *tweens, i, deltaSeconds, self)) return false;
        if (IsBeingDestroyed(node) || !node.IsActiveInHierarchy()) break;
    }
    tweens->stepping = false;
    Sweep(*tweens);
    return !tweens->list.empty();
}

}  // namespace engine
