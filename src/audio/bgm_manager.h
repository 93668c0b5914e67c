#pragma once
// The background music player: one looping track at a time, kept for the whole run (its node goes
// to the kept-across-scenes root when it wakes). Two sound sources let one track fade out while the
// next fades in. Tracks come from the built-in folder "Audio/BGM" and from the music package
// (AddTrackFromPackage); a track is known by its clip's own name.
//
//   if (kuroha::BgmManager* bgm = kuroha::BgmManager::Instance()) {
//       bgm->SwitchToTrack(kuroha::FullTrackName(kuroha::kTrackMain), clipFromPackage);
//   }
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

namespace kuroha {

struct VolumeRamp;

// Every track name is the title prefix followed by a base name ("kuroha_" + "bgm_main").
inline constexpr std::string_view kTitlePrefix = "kuroha_";
// The content package that carries the music tracks.
inline constexpr std::string_view kBgmPackageName = "ab_kuroha_bgm";
inline constexpr std::string_view kTrackMain = "bgm_main";      // title view
inline constexpr std::string_view kTrackGame01 = "bgm_game01";  // play view
inline constexpr std::string_view kTrackGame02 = "bgm_game02";  // from key event 049 and the ending
// The built-in resource folder whose clips are known tracks from the start.
inline constexpr std::string_view kBuiltinBgmFolder = "Audio/BGM";

// kTitlePrefix + baseName.
std::string FullTrackName(std::string_view baseName);

class BgmManager final : public engine::ComponentOf<BgmManager> {
public:
    // Settings a scene may override (template fields of the same names).
    float TargetVolume = 1.0f;   // volume a crossfading Play fades in to
    float TimeToFade = 2.0f;     // seconds of each fade
    float CrossFadeRatio = 1.0f; // the fade-in starts TimeToFade * (1 - ratio) seconds after Play

    BgmManager() = default;
    // A copy keeps the settings only: sources, tracks and fades belong to the woken original.
    BgmManager(const BgmManager& other);

    const char* TypeName() const override { return "BgmManager"; }

    // The process-wide manager: the registered one, else the first found in the live tree. Logs
    // "BgmManager is nothing" and answers nullptr when there is none. Borrowed for the call.
    static BgmManager* Instance();

    // Stores the clip under its own name, replacing a track of that name. A null clip is ignored.
    void AddTrackFromPackage(std::shared_ptr<engine::AudioClip> clip);
    // Adds the clip when there is one, then PlayImmediately(fullName): a missing package asset
    // therefore ends in the "not found" line of PlayImmediately.
    void SwitchToTrack(std::string_view fullName, std::shared_ptr<engine::AudioClip> clipOrNull);

    // Switches to the track at once; the current track keeps playing when it is that track already
    // (and is sounding, or about to start from a delayed fade-in).
    // An unknown name logs "BGM名[name]が見つかりません。" and changes nothing.
    void PlayImmediately(std::string_view name);
    // Stops both sources and any fade at once; afterwards there is no current source.
    void StopImmediately();
    // The crossfading switch: the current track fades out while the new one fades in.
    void Play(std::string_view name);
    // Fades the current track out over TimeToFade seconds, then stops it.
    void Stop();

    // The source playing the current track, or nullptr. Borrowed for the call.
    engine::AudioSource* CurrentSource() const { return m_currentSource.Get(); }
    // Sets the current source's volume (the sound setting); does nothing without one.
    void SetCurrentVolume(float volume);
    // Name of the track on the current source; empty when there is none.
    std::string CurrentTrackName() const;
    bool HasTrack(std::string_view name) const { return m_trackDict.find(name) != m_trackDict.end(); }
    bool IsFadingIn() const;
    bool IsFadingOut() const;
    engine::AudioSource* Source(std::size_t index) const { return index < m_sources.size() ? m_sources[index].Get() : nullptr; }

    void Awake() override;
    void OnDestroy() override;

private:
    void FillTrackDictFromResources();
    void EnsureSoundListener();
    // Steps 1 and 2 of both switches: the clip to switch to, or nullptr when nothing is to be done.
    std::shared_ptr<engine::AudioClip> TrackToSwitchTo(std::string_view name) const;
    void StopFadeRoutines();
    engine::AudioSource* FirstSourceOtherThan(const engine::AudioSource* source) const;
    void StartFadeIn(engine::AudioSource& source, float targetVolume, float fadeSeconds, float delaySeconds);
    void StartFadeOut(engine::AudioSource& source, float fadeSeconds);
    void StartRamp(const char* routineName, const VolumeRamp& ramp);

    std::array<engine::Handle<engine::AudioSource>, 2> m_sources;
    engine::Handle<engine::AudioSource> m_currentSource;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> m_trackDict;
    bool m_trackDictReady = false;  // filled when the manager woke
};

}  // namespace kuroha
