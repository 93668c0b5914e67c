/*
 * Reads the stored switch afresh on every call and caches nothing, so a new setting reaches the
 * next caller; FadeSeconds(2) then gives 0.5.
 */
#include "effects/motion_setting.h"

#include "platform/prefs.h"
#include "platform/prefs_arrays.h"

namespace kuroha {

bool IsMotionReduced() { return engine::PrefsArrays::GetBool(engine::GetPrefs(), kReducedMotionPrefsKey); }

void SetMotionReduced(bool reduced) {
    engine::Prefs& prefs = engine::GetPrefs();
    engine::PrefsArrays::SetBool(prefs, kReducedMotionPrefsKey, reduced);
    prefs.Save();
}

float FadeSeconds(float seconds) { return IsMotionReduced() ? seconds * kReducedFadeShare : seconds; }

}  // namespace kuroha
