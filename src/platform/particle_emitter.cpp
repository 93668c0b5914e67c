/*
 * Keeps a list of timed bursts and computes their look from their age. Emit appends with the
 * current clock, so the list stays in start order and its front is the oldest. Progress turns a
 * burst's age into the fraction that ColorAt and SizeAt blend by.
 */
#include "platform/particle_emitter.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/node.h"

namespace engine {

void ParticleEmitter::Emit(int count) {
    if (count < 1 || lifetimeSeconds <= 0 || !IsActiveAndEnabled()) return;
    DropExpired();
    // Without this return a limit of 0 would reach the erase below with an empty list.
    if (maxBursts == 0) return;
    if (m_bursts.size() >= maxBursts) m_bursts.erase(m_bursts.begin());
    m_bursts.push_back({Owner().Position(), Time::SinceStart(), count});
}

float ParticleEmitter::Progress(const ParticleBurst& burst) const {
    // Counts as finished, and avoids dividing by zero.
    if (lifetimeSeconds <= 0) return 1.0f;
    double age = Time::SinceStart() - burst.startSeconds;
    return static_cast<float>(std::clamp(age / lifetimeSeconds, 0.0, 1.0));
}

Color ParticleEmitter::ColorAt(float progress) const {
    float t = std::clamp(progress, 0.0f, 1.0f);
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
}

float ParticleEmitter::SizeAt(float progress) const { return Lerp(startSize, endSize, std::clamp(progress, 0.0f, 1.0f)); }

void ParticleEmitter::DropExpired() {
    double now = Time::SinceStart();
    std::erase_if(m_bursts, [&](const ParticleBurst& b) { return now - b.startSeconds >= lifetimeSeconds; });
}

}  // namespace engine
