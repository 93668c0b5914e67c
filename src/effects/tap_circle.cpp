/*
 * Runs one tap ripple from start to removal. Awake looks up the sprite and collider; Start then
 * schedules the collider's switch-off, begins the drawing and schedules the node's destruction.
 * Drawing and removal share one lifetime, so the picture ends when the node goes.
 */
#include "effects/tap_circle.h"

#include <algorithm>
#include <utility>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/tween.h"

namespace kuroha {

void TapCircle::Awake() {
    m_sprite = Owner().GetComponent<engine::SpriteRenderer>();
    m_collider = Owner().GetComponent<engine::BoxCollider2D>();
}

void TapCircle::VisitReferences(engine::ReferenceVisitor& visitor) {
    visitor.Visit(m_sprite);
    visitor.Visit(m_collider);
}

void TapCircle::Start() {
    // Captures the handle and not the component, and tests it on arrival, since the collider may
    // be gone by then.
    DelayMethod(kColliderSeconds, [collider = m_collider] {
        if (collider) collider->SetEnabled(false);
    });
    startTime = engine::Time::SinceStart();
    // A StartWidth above 1 + Width would give a negative time: 0.5 * (1 - 1.5 + 0.1) is -0.2,
    // which becomes 0.
    float lifetimeSeconds = std::max(0.0f, LifetimeSeconds());
    if (auto* emitter = Owner().GetComponent<engine::ParticleEmitter>()) {
        emitter->lifetimeSeconds = lifetimeSeconds;
        emitter->Emit(1);
    } else {
        AnimateSprite(lifetimeSeconds);
    }
    DelayMethod(lifetimeSeconds, [node = engine::Handle<engine::Node>(&Owner())] {
        if (node) node->Destroy();
    });
}

void TapCircle::AnimateSprite(float lifetimeSeconds) {
    engine::SpriteRenderer* sprite = m_sprite.Get();
    if (sprite == nullptr || lifetimeSeconds <= 0) return;
    // The scale and opacity at the start are taken as the full ones, before the first step shrinks
    // the node.
    engine::Vec3 fullScale = Owner().LocalScale();
    float startAlpha = sprite->color.a;
    float startWidth = std::clamp(StartWidth, 0.0f, 1.0f);
    engine::TweenOptions ripple;
    ripple.timeSeconds = lifetimeSeconds;
    ripple.ease = engine::Ease::Linear;
    ripple.onUpdate = [node = engine::Handle<engine::Node>(&Owner()), renderer = m_sprite, fullScale, startAlpha,
                       startWidth](float progress) {
        // With a start width of 0.1, progress 0.5 gives 0.1 + 0.9 * 0.5 = 0.55 of the full size,
        // at half the starting opacity.
        float size = startWidth + (1.0f - startWidth) * progress;
        if (node) node->SetLocalScale({fullScale.x * size, fullScale.y * size, fullScale.z});
        if (renderer) renderer->SetAlpha(startAlpha * (1.0f - progress));
    };
    engine::TweenValue(Owner(), 0.0f, 1.0f, std::move(ripple));
}

}  // namespace kuroha
