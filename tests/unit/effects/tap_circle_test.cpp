/*
 * Follows a tap circle from its first frame to its own removal. Start runs in the first frame, so
 * the waits are measured from there and not from AddComponent. The ripple is drawn as a particle
 * burst if the node has an emitter, and otherwise by scaling and fading its sprite. The collider
 * is switched off long before the circle goes.
 */
#include "effects/tap_circle.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/particle_emitter.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

struct TapFixture {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("TapCircle");
    engine::BoxCollider2D* collider = node->AddComponent<engine::BoxCollider2D>();
};

TEST(TapCircle, ColliderGoesOffAfterFiveHundredthsOfASecond) {
    TapFixture f;
    test::AddSprite(*f.node);
    f.node->AddComponent<TapCircle>();
    f.engine.RunFrames(3);  // Start runs in frame 1, the wait counts from frame 2
    EXPECT_TRUE(f.collider->Enabled());
    // The wait of 0.05 s is three frames, 2 to 4, so the collider goes off in the fourth.
    f.engine.Step();
    EXPECT_FALSE(f.collider->Enabled());
}

TEST(TapCircle, DestroysItselfWhenTheRippleHasFaded) {
    TapFixture f;
    // This node has neither sprite nor emitter, and the circle must still end its life on time.
    TapCircle* circle = f.node->AddComponent<TapCircle>();
    circle->AnimationTime = 0.6f;
    circle->StartWidth = 0.2f;
    circle->Width = 0.1f;
    EXPECT_FLOAT_EQ(circle->LifetimeSeconds(), 0.54f);
    // After 33 frames 32/60 = 0.533 s have passed since the first, just under 0.54. The next frame
    // makes it 0.55 and removes the node.
    f.engine.RunFrames(33);  // 0.54 s after the first frame
    EXPECT_NE(f.engine.Find("TapCircle"), nullptr);
    f.engine.Step();
    EXPECT_EQ(f.engine.Find("TapCircle"), nullptr);
}

TEST(TapCircle, WithAnEmitterTheRippleIsOneBurstLivingAsLongAsTheCircle) {
    TapFixture f;
    // The emitter is added before the first frame, in which the circle picks how to draw its
    // ripple.
    auto* emitter = f.node->AddComponent<engine::ParticleEmitter>();
    TapCircle* circle = f.node->AddComponent<TapCircle>();
    f.engine.Step();
    ASSERT_EQ(emitter->Bursts().size(), 1u);
    EXPECT_FLOAT_EQ(emitter->lifetimeSeconds, circle->LifetimeSeconds());
    EXPECT_DOUBLE_EQ(circle->startTime, f.engine.Time().SinceStart());
}

TEST(TapCircle, WithoutAnEmitterTheSpriteGrowsAndFades) {
    TapFixture f;
    engine::SpriteRenderer* sprite = test::AddSprite(*f.node);
    f.node->SetLocalScale({2, 2, 1});
    TapCircle* circle = f.node->AddComponent<TapCircle>();
    circle->StartWidth = 0.25f;
    f.engine.Step();
    f.engine.Step();
    float early = f.node->LocalScale().x;
    // The circle scales relative to the size the node had: 2 times the StartWidth of 0.25 gives
    // the lower bound of 0.5.
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 1.0f);
    EXPECT_LT(sprite->color.a, 1.0f);
    f.engine.RunFrames(20);
    EXPECT_GT(f.node->LocalScale().x, early);
}

}  // namespace
}  // namespace kuroha
