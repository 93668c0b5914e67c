#pragma once
// The player's reduced-motion setting: the stored switch "kurohaRDM" (1 = reduce motion; missing
// or anything else = full motion, the preferences' boolean form). With it on nothing flashes,
// nothing shakes and the fades run in a quarter of their time; every effect asks here as it starts,
// so a change in the settings page holds from the next effect on.
#include <string_view>

namespace kuroha {

inline constexpr std::string_view kReducedMotionPrefsKey = "kurohaRDM";
// A reduced fade takes this share of its normal time.
inline constexpr float kReducedFadeShare = 0.25f;

bool IsMotionReduced();
// Stores the setting and writes the preferences out (a failed write is logged by the store; the
// setting still holds for this run).
void SetMotionReduced(bool reduced);
// The time a fade of seconds takes now.
float FadeSeconds(float seconds);

}  // namespace kuroha
