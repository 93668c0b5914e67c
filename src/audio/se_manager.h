#pragma once
// The sound-effect player of a scene: one sound source per effect name, each made on first use with
// the built-in clip "Audio/SE/" + name at volume 1. The manager lives on a scene node "SeManager"
// made the first time anything asks for it, so it goes with its scene and the next scene starts
// with an empty pool.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

namespace kuroha {

// The built-in resource folder of the effect clips.
inline constexpr std::string_view kSoundEffectFolder = "Audio/SE/";

class SeManager final : public engine::ComponentOf<SeManager> {
public:
    SeManager() = default;
    // A copy starts with an empty pool: the sources belong to the original's node.
    SeManager(const SeManager& other) : engine::ComponentOf<SeManager>(other) {}

    const char* TypeName() const override { return "SeManager"; }

    // The scene's manager: one already in the live tree, else a new root node "SeManager" with a
    // fresh manager. nullptr (with a log line) only when no engine runs. Borrowed for the call.
    static SeManager* Instance();

    // Makes sure the effect has a source. An unknown effect (no clip under "Audio/SE/") gets none
    // and one log line; a name that has a source already is left alone.
    void AudioSet(std::string_view name);
    // Sets the source's looping and play-on-wake flags and starts it from the beginning; does
    // nothing for an effect without a source.
    void Play(std::string_view name, bool isLoop, bool isAwake);
    void Stop(std::string_view name);
    void PlayImmediately(std::string_view name);      // AudioSet, then Play once
    void PlayImmediatelyLoop(std::string_view name);  // AudioSet, then Play looping
    // Volume 0 or 1 on the effect's source when it has one (the sound toggle's running actions).
    void TurnOffSoundVolume(std::string_view name);
    void TurnOnSoundVolume(std::string_view name);

    // The effect's source, or nullptr. Borrowed for the call.
    engine::AudioSource* FindSource(std::string_view name) const;
    std::size_t PoolSize() const { return m_audioPool.size(); }

private:
    std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>> m_audioPool;
};

}  // namespace kuroha
