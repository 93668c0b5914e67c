/*
 * Checks the bookkeeping of particle bursts: where each one is placed, how long it lives and when
 * it is thrown away. Emit appends a burst, stepping the engine ages the bursts, and the tests read
 * the list back. No drawing is involved.
 */
#include "platform/particle_emitter.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using engine::Engine;
using engine::Node;
using engine::ParticleEmitter;
using engine::Vec3;

namespace {

TEST(ParticleEmitter, BurstRecordsTheWorldPositionAtTheMomentOfEmit) {
    Engine engine;
    Node* parent = engine.CreateNode("Effects");
    parent->SetLocalPosition({1, 0, 0});
    Node* tap = parent->CreateChild("TapEffect");
    auto* emitter = tap->AddComponent<ParticleEmitter>();
    tap->SetLocalPosition({2, 3, 10});
    emitter->Emit(1);
    tap->SetLocalPosition({-4, -4, 10});
    emitter->Emit(3);
    ASSERT_EQ(emitter->Bursts().size(), 2u);
    // The parent's offset is included: (1, 0, 0) + (2, 3, 10) = (3, 3, 10).
    EXPECT_EQ(emitter->Bursts()[0].position, (Vec3{3, 3, 10})) << "moving the node later leaves the burst";
    EXPECT_EQ(emitter->Bursts()[1].position, (Vec3{-3, -4, 10}));
    EXPECT_EQ(emitter->Bursts()[1].count, 3);
}

TEST(ParticleEmitter, BurstsLiveTheirLifetimeAndAreDroppedAfter) {
    Engine engine;
    Node* tap = engine.CreateNode("TapEffect");
    auto* emitter = tap->AddComponent<ParticleEmitter>();  // 0.4 s
    engine.Step();
    emitter->Emit();
    // At 60 frames a second this is half of the 0.4 s lifetime, hence a progress of 0.5.
    engine.RunFrames(12);  // 0.2 s
    ASSERT_EQ(emitter->Bursts().size(), 1u);
    EXPECT_NEAR(emitter->Progress(emitter->Bursts()[0]), 0.5f, 1e-3f);
    EXPECT_NEAR(emitter->SizeAt(0.5f), (emitter->startSize + emitter->endSize) / 2, 1e-6f);
    EXPECT_NEAR(emitter->ColorAt(0.5f).a, 0.4f, 1e-6f) << "the ring fades out as it grows";
    emitter->Emit();
    engine.RunFrames(13);  // 0.417 s after the first, 0.217 s after the second
    ASSERT_EQ(emitter->Bursts().size(), 1u);
    // Now 25 frames after the second burst, about 0.417 s, so it has expired as well.
    engine.RunFrames(12);
    EXPECT_TRUE(emitter->Bursts().empty());
}

TEST(ParticleEmitter, IgnoresEmitWhileInactiveAndClearsWhenDeactivated) {
    Engine engine;
    Node* tap = engine.CreateNode("TapEffect");
    auto* emitter = tap->AddComponent<ParticleEmitter>();
    // A count of zero adds no burst, not even an empty one.
    emitter->Emit(0);
    EXPECT_TRUE(emitter->Bursts().empty());
    emitter->Emit(2);
    // Clears the list at once, without waiting for a frame.
    tap->SetActive(false);
    EXPECT_TRUE(emitter->Bursts().empty());
    emitter->Emit(1);
    EXPECT_TRUE(emitter->Bursts().empty());
}

TEST(ParticleEmitter, OldestBurstGivesWayAtTheCap) {
    Engine engine;
    auto* emitter = engine.CreateNode("TapEffect")->AddComponent<ParticleEmitter>();
    emitter->maxBursts = 2;
    emitter->Emit(1);
    emitter->Emit(2);
    emitter->Emit(3);
    ASSERT_EQ(emitter->Bursts().size(), 2u);
    // The third Emit pushed out the burst with count 1; the survivors stay ordered from oldest to
    // newest.
    EXPECT_EQ(emitter->Bursts()[0].count, 2);
    EXPECT_EQ(emitter->Bursts()[1].count, 3);
}

}  // namespace
