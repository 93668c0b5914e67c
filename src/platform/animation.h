#pragma once
// A clip player: named clips of keyframed properties of this node or of nodes below it (the
// curtain's "CurtainClosure" and "CurtainOpen" move its two halves).
//
// A curve names its target by a relative path from the animated node ("" = the node itself,
// "Curt1" = its child) and one property. Between keys the value is linear; before the first key it
// holds the first value, after the last key the last one. A clip's length is its latest key time.
//
// Play(name) starts the clip from time 0 and applies its first frame at once, so nothing shows the
// old state for a frame. Update advances by the scaled frame time and applies the clip; a clip
// that is not looping applies its last frame and stops (the values stay at that frame). Playing
// another clip replaces the current one. Targets that are missing are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace engine {

class Node;

enum class AnimatedProperty {
    PositionX,  // local position x (anchored position x for interface nodes)
    PositionY,  // local position y (anchored position y for interface nodes)
    ScaleX,
    ScaleY,
    Scale,      // x and y together
    Rotation,   // local rotation, degrees
    Alpha,      // colour alpha of the node's Image, Text or SpriteRenderer (all of them on the node)
};

struct Keyframe {
    float timeSeconds = 0;
    float value = 0;
};

struct AnimationCurve {
    std::string path;  // relative to the animated node; "" = the node itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // ascending time

    // The value at timeSeconds (see above); 0 without keys.
    float Evaluate(float timeSeconds) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationCurve> curves;
    bool loop = false;

    float LengthSeconds() const;
};

class Animation final : public ComponentOf<Animation> {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;        // played at Start when playAutomatically is set
    bool playAutomatically = false;

    const char* TypeName() const override { return "Animation"; }
    void Start() override;
    void Update() override;

    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    // The clip of that name, or nullptr. Borrowed.
    const AnimationClip* FindClip(std::string_view name) const;

    // Starts the named clip; false (and one log line) when there is no such clip.
    bool Play(std::string_view name);
    // Stops where it is; the values keep their current state.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    bool IsPlaying(std::string_view name) const { return m_playing && m_current == name; }
    // Name of the clip playing or last played; empty before any Play.
    const std::string& CurrentClip() const { return m_current; }
    float TimeSeconds() const { return m_timeSeconds; }
    // Applies the current clip at timeSeconds (for tests and tools; does not change play state).
    void Sample(float timeSeconds);

private:
    void Apply(const AnimationClip& clip, float timeSeconds);
    std::string m_current;
    float m_timeSeconds = 0;
    bool m_playing = false;
};

}  // namespace engine
