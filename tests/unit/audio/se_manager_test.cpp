/*
 * Exercises the sound effect manager, which is created on first use in the current scene and keeps
 * a pool with one audio source per effect name. Playing an effect prepares its source when needed
 * and then restarts it; stopping and volume changes act only on sources already in the pool.
 * Unlike the music manager, it goes away with its scene.
 */
#include "audio/se_manager.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "unit/audio/audio_test_fixture.h"

namespace kuroha {
namespace {

class SeManagerTest : public test::AudioTest {};

TEST_F(SeManagerTest, FirstUseCreatesASceneNodeNamedSeManager) {
    EXPECT_EQ(engine.Find("SeManager"), nullptr);
    SeManager* se = SeManager::Instance();
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(engine.Find("SeManager"), &se->Owner());
    EXPECT_EQ(se->Owner().Parent(), &engine.SceneRoot());
    EXPECT_EQ(SeManager::Instance(), se);
    // The second Instance() call must not have added another node.
    EXPECT_EQ(engine.SceneRoot().ChildCount(), 1u);
}

TEST_F(SeManagerTest, AfterASceneChangeTheFirstUseCreatesAFreshManager) {
    // The new scene is empty, so any manager found afterwards was made by the later Instance()
    // call.
    engine.SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    SeManager::Instance()->PlayImmediately("se_button1");
    // Ids are compared because the old object is gone by then and its address could be reused by
    // the new one.
    engine::ObjectId oldId = SeManager::Instance()->Id();
    engine.LoadScene("Game");
    engine.Step();
    EXPECT_EQ(engine.Find("SeManager"), nullptr);

    SeManager* fresh = SeManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Id(), oldId);
    EXPECT_EQ(fresh->PoolSize(), 0u);
    EXPECT_NE(engine.Find("SeManager"), nullptr);
}

TEST_F(SeManagerTest, EachEffectGetsOneSourceAtFullVolume) {
    SeManager* se = SeManager::Instance();
    se->AudioSet("se_getitem");
    // A repeated name reuses the pooled source, so three calls leave two sources.
    se->AudioSet("se_getitem");
    se->AudioSet("se_tv");
    EXPECT_EQ(se->PoolSize(), 2u);
    engine::AudioSource* source = se->FindSource("se_getitem");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip()->Name(), "se_getitem");
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(source->IsPlaying()) << "AudioSet only prepares the source";
}

TEST_F(SeManagerTest, UnknownEffectCreatesNothingAndPlaysNothing) {
    SeManager* se = SeManager::Instance();
    engine::LogCapture log;
    se->PlayImmediately("se_none");
    se->Stop("se_none");
    se->TurnOnSoundVolume("se_none");
    EXPECT_EQ(se->PoolSize(), 0u);
    EXPECT_EQ(VoiceCount(), 0u);
    // Only the play call looks for the clip and logs the failure. Stop and the volume switch
    // quietly ignore a name that has no source.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("se_none"));
}

TEST_F(SeManagerTest, PlayRestartsTheEffectWithTheRequestedLooping) {
    SeManager* se = SeManager::Instance();
    se->PlayImmediatelyLoop("se_water_on");
    engine::AudioSource* source = se->FindSource("se_water_on");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());

    // The same pooled source is used again, so the looping flag left by the previous call has to
    // be reset.
    se->PlayImmediately("se_water_on");
    EXPECT_FALSE(source->Loop());
    EXPECT_EQ(VoicesOf("se_water_on"), 2u) << "each play starts the clip from its beginning";
    // Index 0 is the looping voice started first, since SetUp installs a new back end with an
    // empty list.
    EXPECT_FALSE(Backend().Voices()[0].playing) << "the earlier sound is cut off";

    se->Stop("se_water_on");
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SeManagerTest, VolumeSwitchesReachOnlyExistingSources) {
    SeManager* se = SeManager::Instance();
    se->PlayImmediatelyLoop("se_tv");
    se->TurnOffSoundVolume("se_tv");
    EXPECT_EQ(se->FindSource("se_tv")->Volume(), 0.0f);
    EXPECT_TRUE(se->FindSource("se_tv")->IsPlaying()) << "silenced, not stopped";
    se->TurnOnSoundVolume("se_tv");
    EXPECT_EQ(se->FindSource("se_tv")->Volume(), 1.0f);
    // A volume switch must not create a source for an effect that has not been used.
    se->TurnOffSoundVolume("se_getitem");
    EXPECT_EQ(se->FindSource("se_getitem"), nullptr);
}

}  // namespace
}  // namespace kuroha
