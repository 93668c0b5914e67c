/*
 * Applies the player's sound switch to the music, the sound effects and the looping sounds of
 * running actions. The effect calls read the stored switch each time and go on to SeManager only
 * when sound is on, while the music changes when ApplySoundSettingToMusic or ButtonClickForSound
 * sets its volume. The preferences hold the one shared state, so the toggle must store the new
 * value before it plays an effect through the same gated calls. A manager that does not exist is
 * passed over without a word.
 */
#include "audio/sound_setting.h"

#include "audio/bgm_manager.h"
#include "audio/se_manager.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"

namespace kuroha {
namespace {

void SetMusicVolume(float volume) {
    if (BgmManager* bgm = BgmManager::Instance()) bgm->SetCurrentVolume(volume);
}

// Running actions keep their looping sounds playing while sound is off, only silenced, so the
// toggle reaches them directly.
void SetRunningActionVolumes(std::span<const std::string> soundCodes, bool audible) {
    if (soundCodes.empty()) return;
    SeManager* se = SeManager::Instance();
    if (se == nullptr) return;
    for (auto it = soundCodes.rbegin(); it != soundCodes.rend(); ++it) {
        if (it->empty()) continue;
        if (audible) {
            se->TurnOnSoundVolume(*it);
        } else {
            se->TurnOffSoundVolume(*it);
        }
    }
}

}  // namespace

bool IsSoundOff() { return engine::PrefsArrays::GetBool(engine::GetPrefs(), kSoundPrefsKey); }

std::string_view SoundButtonSprite() { return IsSoundOff() ? kSoundOffSprite : kSoundOnSprite; }

void ApplySoundSettingToMusic() { SetMusicVolume(IsSoundOff() ? 0.0f : 1.0f); }

void PlaySoundEffect(std::string_view name) {
    if (IsSoundOff()) return;
    SeManager* se = SeManager::Instance();
    if (se == nullptr) return;
    se->AudioSet(name);
    se->Play(name, false, false);
}

void PlaySoundEffectLoop(std::string_view name) {
    if (IsSoundOff()) return;
    SeManager* se = SeManager::Instance();
    if (se == nullptr) return;
    se->AudioSet(name);
    se->Play(name, true, false);
}

void StopSoundEffect(std::string_view name) {
    if (IsSoundOff()) return;
    if (SeManager* se = SeManager::Instance()) se->Stop(name);
}

bool ButtonClickForSound(const SoundToggleTargets& targets) {
    engine::Prefs& prefs = engine::GetPrefs();
    // The stored flag means off, so its old value is also the new audible state: stored true gives
    // turningOn true, then false is stored and false is returned.
    bool turningOn = engine::PrefsArrays::GetBool(prefs, kSoundPrefsKey);
    SetMusicVolume(turningOn ? 1.0f : 0.0f);
    SetRunningActionVolumes(targets.runningActionSoundCodes, turningOn);
    if (targets.setSoundButtonSprites) targets.setSoundButtonSprites(turningOn ? kSoundOnSprite : kSoundOffSprite);
    // Stored before the effect is played, because PlaySoundEffect reads this flag and would return
    // early on the old value.
    engine::PrefsArrays::SetBool(prefs, kSoundPrefsKey, !turningOn);
    if (turningOn) PlaySoundEffect(kSoundToggleEffect);
    prefs.Save();
    return !turningOn;
}

}  // namespace kuroha
