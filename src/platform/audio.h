#pragma once
// Sound output. Game code plays clips through AudioSource components; the sound itself goes to the
// process-wide AudioBackend, which the front end installs (SDL_mixer on the desktop). Without one,
// or without a sound device, a silent backend stands in and every call still works, so tests and
// headless runs take the same paths as the game with sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

namespace engine {

// One playing sound; 0 is "none". Ids are never reused within a process.
using VoiceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts clip at volume (0..1), looping until stopped when loop is set. Returns 0 (and logs
    // once per clip) when the clip cannot be played; the clip stays shared with its owner.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False for 0, for a stopped voice and for one that has finished.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
};

// A backend without sound. It keeps the bookkeeping (which voices play, at what volume, which clip)
// so code and tests that ask IsPlaying see what they would with sound. A voice plays until it is
// stopped; without decoding it cannot know when a clip ends, so FinishAll stands in for that.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clipName;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    // Ends every voice that does not loop, as if their clips had played to the end.
    void FinishAll();
    // Every voice started so far, in order of start (tests read it).
    const std::vector<Voice>& Voices() const { return m_voices; }
    const Voice* FindVoice(VoiceId voice) const;

private:
    Voice* FindVoiceMutable(VoiceId voice);
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
};

namespace Audio {
// Installs the process-wide backend; nullptr puts a fresh silent one back.
void SetBackend(std::unique_ptr<AudioBackend> backend);
// The installed backend (a silent one until the front end installs another). Borrowed.
AudioBackend& Backend();
}  // namespace Audio

// A sound player on a node, like a speaker placed in the scene: a clip, a volume, a loop switch,
// Play and Stop. Several sources play at once. The sound stops when the source is disabled or
// destroyed. PlayOneShot starts an extra sound that a later Play does not cut off; Stop, disabling
// and destroying end those too. Volume changes apply to every sound of the source.
class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const char* TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    float Volume() const { return m_volume; }
    // Clamped to 0..1; applies to the sound that is playing as well.
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Starts the clip from its beginning, cutting off what this source played before. Without a
    // clip, or while the source is not active and enabled, it does nothing (one log line).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays clip once at Volume() * volumeScale alongside whatever else plays; does nothing while
    // the source is not active and enabled.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // With PlayOnAwake the clip starts each time the source becomes active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float volumeScale = 1;
    };
    void StopOneShots();
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    VoiceId m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

// The ears of the scene. The desktop mixer has no positional sound, so a listener only marks that
// the scene hears sound; game code that sets up music looks for an enabled one and adds it when
// missing, as a scene is expected to have one.
class AudioListener final : public ComponentOf<AudioListener> {
public:
    const char* TypeName() const override { return "AudioListener"; }
};

}  // namespace engine
