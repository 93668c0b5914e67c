#pragma once
// The player's sound setting and what follows from it: the stored switch "SOUND" (1 = sound off;
// missing or anything else = on, the preferences' boolean form), the effect calls that consult it,
// and the sound toggle behind the title view's sound button and the menu's sound entry.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kuroha {

inline constexpr std::string_view kSoundPrefsKey = "SOUND";
inline constexpr std::string_view kSoundOnSprite = "Sprites/bt_sound_on";
inline constexpr std::string_view kSoundOffSprite = "Sprites/bt_sound_off";
inline constexpr std::string_view kSoundToggleEffect = "se_button1";

// True when the stored setting says sound is off (the process-wide preferences).
bool IsSoundOff();
// The sprite both sound buttons show for the stored setting.
std::string_view SoundButtonSprite();
// The music volume the stored setting asks for: 0 when sound is off, else 1. Sets it on the
// current music source; does nothing when there is no music manager or no current track.
void ApplySoundSettingToMusic();

// The scene's effect calls. With sound off they do nothing at all (no manager, no source is made).
void PlaySoundEffect(std::string_view name);      // once
void PlaySoundEffectLoop(std::string_view name);  // looping until StopSoundEffect
void StopSoundEffect(std::string_view name);

// What the sound toggle needs from the game scene.
struct SoundToggleTargets {
    // Sound codes of the running object actions in list order; empty codes are skipped. The
    // toggle walks them from last to first.
    std::span<const std::string> runningActionSoundCodes;
    // Gives both sound buttons the sprite at this resource path ("Sprites/bt_sound_on"/"_off").
    std::function<void(std::string_view spritePath)> setSoundButtonSprites;
};

// Flips the stored setting, sets the music volume and the running actions' sound volumes to match,
// updates the buttons, writes the preferences out and, when sound came on, plays "se_button1".
// Answers the new state (true = sound off). A failed write is logged by the store; the setting
// still applies for this run.
bool ButtonClickForSound(const SoundToggleTargets& targets);

}  // namespace kuroha
