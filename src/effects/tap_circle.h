#pragma once
// The ripple left where the player tapped. It is drawn by the engine's burst effect when its node
// has a ParticleEmitter, else by growing and fading the node's sprite. Its collider (which keeps
// a second tap from going through at once) goes off after 0.05 s, and the whole node is destroyed
// after AnimationTime * (1 - StartWidth + Width) seconds, when the ring has faded.
#include "platform/collider.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"

namespace kuroha {

class TapCircle final : public engine::ComponentOf<TapCircle> {
public:
    static constexpr float kColliderSeconds = 0.05f;

    // Ripple shape: the ring spreads from StartWidth of its full size outward over AnimationTime;
    // Width is the ring's thickness, which it takes to fade out past the edge.
    float AnimationTime = 0.5f;  // seconds
    float StartWidth = 0.1f;     // 0..1 of the full size
    float Width = 0.1f;          // 0..1 of the full size
    double startTime = 0;        // engine clock when the ripple began

    const char* TypeName() const override { return "TapCircle"; }

    // Seconds from the start to the destruction of the node.
    float LifetimeSeconds() const { return AnimationTime * (1.0f - StartWidth + Width); }

    void Awake() override;
    void Start() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

private:
    void AnimateSprite(float lifetimeSeconds);

    engine::Handle<engine::SpriteRenderer> m_sprite;
    engine::Handle<engine::BoxCollider2D> m_collider;
};

}  // namespace kuroha
