/*
 * Decides which banners a view gets, when the full-screen advert fires, and where the shared cycle
 * stands. Banner choice depends on the passed state alone; the countdown keeps its time in the
 * struct and the cycle in the preferences.
 */
#include "shell/ad_placements.h"

#include "data/app_property.h"
#include "platform/prefs.h"

namespace kuroha {

// The first matching view wins, so the title hides the hint and menu cases.
BannerDecision DecideBanners(const AdViewState& state) {
    BannerDecision decision;
    if (state.debugMode) {
        decision.areasOff = true;
        decision.change = false;
        return decision;
    }
    if (state.storyOrEndingShown) return decision;
    if (state.titleShown) {
        decision.top = true;
    } else if (state.hintShown) {
        decision.bottom = true;
    } else if (state.menuShown) {
        decision.rectangle = !state.logPageActive;
    } else if (state.allViewsExist) {
        decision.top = true;
        decision.bottom = true;
    } else {
        decision.change = false;
    }
    return decision;
}

bool InterstitialCountdown::Step(float deltaSeconds) {
    if (timeForDisplayInterAd > kArmed) return false;
    // Armed at 0.3, two frames of 0.5 seconds give 0.15 and then 0, so the second one fires.
    timeForDisplayInterAd -= kArmed * deltaSeconds;
    // Float sums of frame times land a hair above zero after exactly one second.
    if (timeForDisplayInterAd > 1e-6f) return false;
    timeForDisplayInterAd = kIdle;
    return true;
}

int32_t AdvanceSharedAdCycle(engine::Prefs& prefs) {
    const std::string_view key = AppProperty::Define::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING;
    const int32_t n = prefs.GetInt(key, 0);
    // With a cycle of 3 the answers run 0, 1, 2, 0.
    const int32_t next = n + 1 >= AppProperty::Define::AD_COUNT_FOR_WATCH_ENDING ? 0 : n + 1;
    prefs.SetInt(key, next);
    prefs.Save();
    return n;
}

}  // namespace kuroha
