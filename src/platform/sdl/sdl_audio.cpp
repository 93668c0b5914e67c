#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"

namespace engine {

namespace {

constexpr int kFirstChannelCount = 32;
constexpr int kMostChannels = 256;

// The decoded form of a clip, kept in the clip's back-end slot. A clip that failed to decode keeps
// an empty one, so the failure is logged once and not retried every time it is played.
struct MixerChunk {
    Mix_Chunk* chunk = nullptr;
    ~MixerChunk() {
        // Mix_FreeChunk halts the channels that still play it, and is safe after Mix_CloseAudio.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() : m_channelVoices(kFirstChannelCount, 0) { Mix_AllocateChannels(kFirstChannelCount); }

    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && GrowChannels()) channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Error("Audio: [" + clip->Name() + "] no free channel: " + Mix_GetError());
            return 0;
        }
        Mix_Volume(channel, ToMixerVolume(volume));
        VoiceId voice = m_nextVoice++;
        m_channelVoices[static_cast<std::size_t>(channel)] = voice;
        return voice;
    }

    void Stop(VoiceId voice) override {
        if (int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            m_channelVoices[static_cast<std::size_t>(channel)] = 0;
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
    }

    bool IsPlaying(VoiceId voice) const override {
        int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void StopAll() override {
        Mix_HaltChannel(-1);
        std::fill(m_channelVoices.begin(), m_channelVoices.end(), 0);
    }

private:
    static int ToMixerVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel that plays voice now; -1 when the channel has moved on to another voice.
    int ChannelOf(VoiceId voice) const {
        if (voice == 0) return -1;
        auto it = std::find(m_channelVoices.begin(), m_channelVoices.end(), voice);
        return it == m_channelVoices.end() ? -1 : static_cast<int>(it - m_channelVoices.begin());
    }

    bool GrowChannels() {
        int count = static_cast<int>(m_channelVoices.size());
        if (count >= kMostChannels) return false;
        count = std::min(count * 2, kMostChannels);
        Mix_AllocateChannels(count);
        m_channelVoices.resize(static_cast<std::size_t>(count), 0);
        return true;
    }

    static Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->IsReleased()) return nullptr;
        if (auto data = std::static_pointer_cast<MixerChunk>(clip->BackendData())) return data->chunk;
        auto data = std::make_shared<MixerChunk>();
        auto bytes = clip->EncodedBytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The stream is closed here, not by the mixer: SDL_mixer 2.6 leaves it open when it fails
        // to recognise the data even when asked to close it.
        data->chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!data->chunk) Log::Error("Audio: [" + clip->Name() + "] cannot be decoded: " + Mix_GetError());
        clip->SetBackendData(data);
        return data->chunk;
    }

    std::vector<VoiceId> m_channelVoices;  // the voice each channel plays (0: none)
    VoiceId m_nextVoice = 1;
};

}  // namespace

namespace {

// ALSA writes error lines of its own straight to standard error while SDL looks for a device: nine
// of them on a machine without a sound card. While the device opens they are held back (SDL's
// error, which the game's own line quotes, says what failed); afterwards ALSA reports as it always
// does. SDL loads ALSA itself when it needs it; opening the same library here reaches the same
// error handler.
void HoldBackAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*format*/,
                       ...) {}

class AlsaErrorsHeldBack {
public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);

    AlsaErrorsHeldBack() {
#ifdef __EMSCRIPTEN__
        // The browser has no ALSA (and a dlopen there stops the program): nothing to hold back.
        return;
#endif
        m_library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!m_library) return;
        m_setHandler = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
        if (m_setHandler) m_setHandler(&HoldBackAlsaError);
    }
    ~AlsaErrorsHeldBack() {
        if (m_setHandler) m_setHandler(nullptr);  // ALSA's own handler again
        if (m_library) dlclose(m_library);
    }
    AlsaErrorsHeldBack(const AlsaErrorsHeldBack&) = delete;
    AlsaErrorsHeldBack& operator=(const AlsaErrorsHeldBack&) = delete;

private:
    void* m_library = nullptr;
    SetHandler m_setHandler = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
    AlsaErrorsHeldBack alsaErrors;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: [device] no sound device, the game runs mute: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("Audio: [device] cannot open the sound device, the game runs mute: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
