// The sound seam and its silent backend (src/platform/audio.h); kept beside the desktop front end's
// tests because the mixer backend implements the same interface.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {
namespace {

// Gives each test its own silent backend, whose list of voices shows what the sources asked for.
// Tests act on an AudioSource and then read that list.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The pointer is taken before the move, which leaves the local unique_ptr empty.
        m_backend = backend.get();
        Audio::SetBackend(std::move(backend));
    }
    // This body runs before the members are destroyed, so sources still in m_engine are torn down
    // after this backend has been taken out. The raw pointer must not be used from here on.
    ~AudioSourceTest() override { Audio::SetBackend(nullptr); }

    // The three bytes are not real Ogg data; the tests tell clips apart by name.
    static std::shared_ptr<AudioClip> Clip(const char* name) {
        return std::make_shared<AudioClip>(name, AudioFormat::Ogg, std::vector<std::uint8_t>{1, 2, 3});
    }

    SilentAudioBackend* m_backend = nullptr;  // owned by the process-wide slot
    Engine m_engine;
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourceSettingsAndStopEndsIt) {
    auto* source = m_engine.CreateNode("Bgm")->AddComponent<AudioSource>();
    source->SetClip(Clip("kuroha_bgm_main"));
    source->SetLoop(true);
    source->SetVolume(0.25f);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // An ASSERT rather than an EXPECT, because the lines below index the first voice.
    ASSERT_EQ(m_backend->Voices().size(), 1u);
    EXPECT_EQ(m_backend->Voices()[0].clipName, "kuroha_bgm_main");
    EXPECT_TRUE(m_backend->Voices()[0].loop);
    EXPECT_FLOAT_EQ(m_backend->Voices()[0].volume, 0.25f);

    source->SetVolume(0.75f);  // a fade changes the sound that plays
    EXPECT_FLOAT_EQ(m_backend->Voices()[0].volume, 0.75f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    auto* source = m_engine.CreateNode("Se")->AddComponent<AudioSource>();
    source->SetClip(Clip("se_button1"));
    source->Play();
    source->Play();
    // Stopped voices stay in the list, so a restart shows as two entries, the first stopped and
    // the second playing.
    ASSERT_EQ(m_backend->Voices().size(), 2u);
    EXPECT_FALSE(m_backend->Voices()[0].playing);
    EXPECT_TRUE(m_backend->Voices()[1].playing);
}

TEST_F(AudioSourceTest, SeveralSourcesPlayAtOnce) {
    auto* a = m_engine.CreateNode("A")->AddComponent<AudioSource>();
    auto* b = m_engine.CreateNode("B")->AddComponent<AudioSource>();
    a->SetClip(Clip("se_key1"));
    b->SetClip(Clip("se_key2"));
    a->Play();
    b->Play();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    a->Stop();
    // Stopping one source must end its own voices and leave those of the others alone.
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
    Node* node = m_engine.CreateNode("Se");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(Clip("se_tv"));
    source->SetLoop(true);
    source->Play();
    // Deactivating the node, not the component, must be enough to end even a looping sound.
    node->SetActive(false);
    EXPECT_FALSE(m_backend->Voices()[0].playing);

    node->SetActive(true);
    // By now the list holds the voice silenced above, a new looping one and a one-shot; the loop
    // at the end checks them all.
    source->Play();
    source->PlayOneShot(Clip("se_glass"));
    node->Destroy();
    // The test runs a step after Destroy before looking at the voices, to let the removal take
    // effect.
    m_engine.Step();
    for (const auto& voice : m_backend->Voices()) EXPECT_FALSE(voice.playing) << voice.clipName;
}

TEST_F(AudioSourceTest, OneShotsLayerOverPlayAndFollowTheVolume) {
    auto* source = m_engine.CreateNode("Se")->AddComponent<AudioSource>();
    source->SetClip(Clip("se_water_on"));
    source->SetVolume(0.5f);
    // The one-shot's own scale is multiplied by the source's volume: 0.5 * 0.5 = 0.25. The scale
    // is remembered, so raising the source to 1.0 later gives 1.0 * 0.5 = 0.5 and not 1.0.
    source->PlayOneShot(Clip("se_coins"), 0.5f);
    source->Play();
    ASSERT_EQ(m_backend->Voices().size(), 2u);
    EXPECT_TRUE(m_backend->Voices()[0].playing) << "Play does not cut off a one-shot";
    EXPECT_FLOAT_EQ(m_backend->Voices()[0].volume, 0.25f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(m_backend->Voices()[0].volume, 0.5f);
    // Unlike Play, Stop also ends the one-shots of the source.
    source->Stop();
    EXPECT_FALSE(m_backend->Voices()[0].playing);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    Node* node = m_engine.CreateNode("Holder");
    // Switched off before the component is added, so the source cannot start until its clip and
    // flag are set.
    node->SetActive(false);
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(Clip("se_horror"));
    source->SetPlayOnAwake(true);
    EXPECT_TRUE(m_backend->Voices().empty());
    node->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileInactiveLogsAndDoesNothing) {
    // Created before the first Play, so that the message is captured.
    LogCapture log;
    Node* node = m_engine.CreateNode("Speaker");
    auto* source = node->AddComponent<AudioSource>();
    source->Play();
    EXPECT_TRUE(log.Contains("Audio: [Speaker] has no clip to play"));

    source->SetClip(Clip("se_saw"));
    // The clip is set by now, so being disabled is the only reason left to refuse.
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(log.Contains("Audio: [Speaker] cannot play a source that is not active and enabled"));
    EXPECT_TRUE(m_backend->Voices().empty());
}

// Talks to the backend directly, without a source. A refused clip yields the id 0, which must
// itself never count as playing.
TEST_F(AudioSourceTest, SilentBackendRefusesReleasedClipsAndFinishesOnlyNonLoopingVoices) {
    auto released = Clip("gone");
    released->Release();
    EXPECT_EQ(m_backend->Play(released, 1, false), 0u);
    VoiceId once = m_backend->Play(Clip("once"), 1, false);
    VoiceId loop = m_backend->Play(Clip("loop"), 1, true);
    // Ends the voice that does not loop, as if its clip had run out; a looping voice has no end
    // and goes on.
    m_backend->FinishAll();
    EXPECT_FALSE(m_backend->IsPlaying(once));
    EXPECT_TRUE(m_backend->IsPlaying(loop));
    EXPECT_FALSE(m_backend->IsPlaying(0));
}

}  // namespace
}  // namespace engine
