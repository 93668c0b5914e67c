/*
 * Routes the sounds of AudioSource components to one process-wide backend, which returns a voice
 * id for each sound it starts. A source keeps one id for its main sound and a list of ids for its
 * one-shots, and uses them later to change the volume of those sounds or stop them; 0 means there
 * is no sound. The silent backend plays nothing but keeps a record of each voice. An id has
 * meaning only to the backend that issued it, so the backend should be installed before sources
 * start to play.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/node.h"

namespace engine {

// ---------------------------------------------------------------- SilentAudioBackend

VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->IsReleased()) return 0;
    Voice voice;
    // Ids start at 1 and each one is followed by exactly one push_back. Voices are only marked as
    // stopped, never erased, which keeps the id - 1 lookup in FindVoice valid.
    voice.id = m_nextId++;
    voice.clipName = clip->Name();
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
    voice.playing = true;
    m_voices.push_back(voice);
    return voice.id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = FindVoiceMutable(voice)) v->playing = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindVoiceMutable(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && v->playing;
}

void SilentAudioBackend::StopAll() {
    for (Voice& v : m_voices) v.playing = false;
}

void SilentAudioBackend::FinishAll() {
    for (Voice& v : m_voices) {
        if (!v.loop) v.playing = false;
    }
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId voice) const {
    // VoiceId is unsigned, so 0 - 1 would wrap round to the largest value instead of going
    // negative.
    if (voice == 0) return nullptr;
    // Ids grow with the index, so the voice sits at id - 1.
    if (voice - 1 < m_voices.size() && m_voices[voice - 1].id == voice) return &m_voices[voice - 1];
    return nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindVoiceMutable(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

// ---------------------------------------------------------------- the process-wide backend

namespace {
// The static is built on the first call, so Backend() has an object to return even if SetBackend
// was never called.
std::unique_ptr<AudioBackend>& BackendSlot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

namespace Audio {
void SetBackend(std::unique_ptr<AudioBackend> backend) {
    BackendSlot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend& Backend() { return *BackendSlot(); }
}  // namespace Audio

// ---------------------------------------------------------------- AudioSource

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_loop(other.m_loop),
      m_playOnAwake(other.m_playOnAwake) {}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& backend = Audio::Backend();
    if (m_voice) backend.SetVolume(m_voice, m_volume);
    // Each one-shot keeps its own scale, so its volume can be worked out afresh: source volume 0.5
    // and scale 0.4 give 0.2.
    for (const OneShot& shot : m_oneShots) backend.SetVolume(shot.voice, m_volume * shot.volumeScale);
}

// Both refusals return before the old voice is touched, so a failed Play does not cut off a sound
// that is still running.
void AudioSource::Play() {
    const char* owner = OwnerOrNull() ? OwnerOrNull()->Name().c_str() : "?";
    if (!IsActiveAndEnabled()) {
        Log::Error(std::string("Audio: [") + owner + "] cannot play a source that is not active and enabled");
        return;
    }
    if (!m_clip) {
        Log::Error(std::string("Audio: [") + owner + "] has no clip to play");
        return;
    }
    AudioBackend& backend = Audio::Backend();
    if (m_voice) backend.Stop(m_voice);
    // If the backend refuses the clip, m_voice becomes 0 and IsPlaying() answers false.
    m_voice = backend.Play(m_clip, m_volume, m_loop);
}

void AudioSource::Stop() {
    if (m_voice) Audio::Backend().Stop(m_voice);
    m_voice = 0;
    StopOneShots();
}

bool AudioSource::IsPlaying() const { return m_voice && Audio::Backend().IsPlaying(m_voice); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioBackend& backend = Audio::Backend();
    // Finished one-shots are dropped here, before a new one is added; otherwise the list would
    // grow with every sound until the next Stop.
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (VoiceId voice = backend.Play(clip, m_volume * volumeScale, false)) m_oneShots.push_back({voice, volumeScale});
}

void AudioSource::OnEnable() {
    // The clip is tested first because Play would log an error for a source that simply has none.
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Stopping again after OnDisable has no effect, as the first Stop already cleared the voice and
// the list.
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::StopOneShots() {
    AudioBackend& backend = Audio::Backend();
    for (const OneShot& shot : m_oneShots) backend.Stop(shot.voice);
    m_oneShots.clear();
}

}  // namespace engine
