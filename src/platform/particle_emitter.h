#pragma once
// A small visible burst: the tap ripple and the new-item sparkle. Emit records a burst at the
// node's world position of that moment (later moves of the node do not drag it along); each burst
// lives lifetimeSeconds of scaled game time and is dropped after. The front end draws every live
// burst as `count` rings growing from startSize to endSize while the colour goes from startColor to
// endColor (a fading, expanding ring).
//
// Bursts advance with the engine's clock; an inactive emitter keeps none (deactivating clears
// them), like a particle system that stops with its object.
#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

struct ParticleBurst {
    Vec3 position{};           // world position at the moment of Emit
    double startSeconds = 0;   // engine clock (scaled seconds since start)
    int count = 1;
};

class ParticleEmitter final : public ComponentOf<ParticleEmitter> {
public:
    float lifetimeSeconds = 0.4f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.1f;   // ring diameter, world units
    float endSize = 0.8f;
    float ringWidth = 0.04f;  // world units
    std::size_t maxBursts = 32;  // the oldest burst goes when a new one would exceed this

    const char* TypeName() const override { return "ParticleEmitter"; }
    void Update() override { DropExpired(); }
    void OnDisable() override { m_bursts.clear(); }

    // Records a burst of count particles at the node's world position now. Ignored (no log: a
    // tap on a hidden effect is normal) when count < 1, the emitter is not active and enabled, or
    // lifetimeSeconds is not positive.
    void Emit(int count = 1);
    // Live bursts, oldest first. Bursts past their lifetime may linger until the next Update;
    // Progress tells the drawing code to skip them.
    const std::vector<ParticleBurst>& Bursts() const { return m_bursts; }
    void Clear() { m_bursts.clear(); }

    // Age of a burst as a fraction of its life: 0 at Emit, 1 (and beyond, clamped to 1) at its end.
    float Progress(const ParticleBurst& burst) const;
    Color ColorAt(float progress) const;
    float SizeAt(float progress) const;

private:
    void DropExpired();
    std::vector<ParticleBurst> m_bursts;
};

}  // namespace engine
