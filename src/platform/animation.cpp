/*
 * Plays keyframed clips by turning a running clock into property values on nodes. Play, Update and
 * Sample all end in Apply, which evaluates the curves and passes each number to ApplyProperty for
 * the node found by the curve's path. Between frames only a clip name, a time and a playing flag
 * are kept; the clip is looked up by name on each use, so the clips list may change in between.
 * Key times must ascend, because both the evaluation and the clip length rely on it.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_graphic.h"

namespace engine {
namespace {

void SetAlpha(Node& node, float alpha) {
    for (const auto& c : node.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphic->SetAlpha(alpha);
        else if (auto* renderer = dynamic_cast<SpriteRenderer*>(c.get())) renderer->SetAlpha(alpha);
    }
}

// A curve drives one property, so the other axes are read back from the node and written
// unchanged. That lets a PositionX and a PositionY curve work on the same node in one pass.
void ApplyProperty(Node& node, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY: {
            bool isX = property == AnimatedProperty::PositionX;
            if (node.HasRect()) {
                Vec2 p = node.FindRect()->anchoredPosition;
                node.SetAnchoredPosition(isX ? Vec2{value, p.y} : Vec2{p.x, value});
            } else {
                Vec3 p = node.LocalPosition();
                node.SetLocalPosition(isX ? Vec3{value, p.y, p.z} : Vec3{p.x, value, p.z});
            }
            break;
        }
        case AnimatedProperty::ScaleX: {
            Vec3 s = node.LocalScale();
            node.SetLocalScale({value, s.y, s.z});
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vec3 s = node.LocalScale();
            node.SetLocalScale({s.x, value, s.z});
            break;
        }
        case AnimatedProperty::Scale: node.SetLocalScale({value, value, node.LocalScale().z}); break;
        case AnimatedProperty::Rotation: node.SetLocalRotation(value); break;
        case AnimatedProperty::Alpha: SetAlpha(node, value); break;
    }
}

}  // namespace

// With keys (0 s, 0) and (2 s, 10), time 0.5 lies 0.5 / 2 = 0.25 of the way along and gives 2.5.
float AnimationCurve::Evaluate(float timeSeconds) const {
    if (keys.empty()) return 0;
    if (timeSeconds <= keys.front().timeSeconds) return keys.front().value;
    if (timeSeconds >= keys.back().timeSeconds) return keys.back().value;
    // The first key after timeSeconds; keys are few, a binary search keeps long curves cheap too.
    auto next = std::upper_bound(keys.begin(), keys.end(), timeSeconds,
                                 [](float t, const Keyframe& k) { return t < k.timeSeconds; });
    // The two range checks above put timeSeconds strictly inside the keys, so both neighbours
    // exist. Where inner keys share a time, a is the last of them, which makes the value jump
    // there.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.timeSeconds - a.timeSeconds;
    if (span <= 0) return b.value;
    return Lerp(a.value, b.value, (timeSeconds - a.timeSeconds) / span);
}

float AnimationClip::LengthSeconds() const {
    float length = 0;
    for (const AnimationCurve& curve : curves) {
        if (!curve.keys.empty()) length = std::max(length, curve.keys.back().timeSeconds);
    }
    return length;
}

// Replacing a clip leaves the play state alone, so a clip that is playing goes on in its new form
// from the current time.
void Animation::AddClip(AnimationClip clip) {
    for (AnimationClip& existing : clips) {
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    }
    clips.push_back(std::move(clip));
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// The lookup comes before any change of state, so an unknown name leaves the clip that is playing
// untouched.
bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Error("Animation: [" + std::string(name) + "] no such clip on " +
                   (OwnerOrNull() ? Owner().Name() : std::string("(none)")));
        return false;
    }
    m_current = clip->name;
    m_timeSeconds = 0;
    m_playing = true;
    Apply(*clip, 0);
    return true;
}

void Animation::Stop() { m_playing = false; }

void Animation::Start() {
    // A clip started by a Play call before Start is not replaced by the default one.
    if (playAutomatically && !defaultClip.empty() && !m_playing) Play(defaultClip);
}

void Animation::Update() {
    if (!m_playing) return;
    const AnimationClip* clip = FindClip(m_current);
    if (!clip) {
        m_playing = false;
        return;
    }
    float length = clip->LengthSeconds();
    m_timeSeconds += Time::DeltaTime();
    if (m_timeSeconds >= length) {
        // With length 2, time 1.9 and a step of 0.3, a looping clip goes on at 0.2, while any
        // other is pinned to 2 and stops. Length 0 never wraps, since fmod by 0 gives NaN.
        if (clip->loop && length > 0) {
            m_timeSeconds = std::fmod(m_timeSeconds, length);
        } else {
            m_timeSeconds = length;
            m_playing = false;
        }
    }
    Apply(*clip, m_timeSeconds);
}

void Animation::Sample(float timeSeconds) {
    if (const AnimationClip* clip = FindClip(m_current)) Apply(*clip, timeSeconds);
}

void Animation::Apply(const AnimationClip& clip, float timeSeconds) {
    Node* owner = OwnerOrNull();
    if (!owner) return;
    for (const AnimationCurve& curve : clip.curves) {
        // Evaluate returns 0 for a curve without keys, which would overwrite the target's value,
        // so such a curve is passed over.
        if (curve.keys.empty()) continue;
        Node* target = owner->Find(curve.path);
        if (target) ApplyProperty(*target, curve.property, curve.Evaluate(timeSeconds));
    }
}

}  // namespace engine
