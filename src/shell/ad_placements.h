#pragma once
// Where and when adverts show: the banners of each view, the countdown of the full-screen advert
// after the app comes back, and the shared cycle of three that paces both the video before an
// ending replay and the review question.
#include <cstdint>

namespace engine {
class Prefs;
}

namespace kuroha {

// The views whose state decides the banners.
struct AdViewState {
    bool debugMode = false;
    bool allViewsExist = true;  // title view, hint, menu, story and ending dialogs
    bool storyOrEndingShown = false;
    bool titleShown = false;
    bool hintShown = false;
    bool menuShown = false;
    bool logPageActive = false;
};

struct BannerDecision {
    bool areasOff = false;  // debug mode: the three areas are switched off, nothing else
    bool change = true;     // false: a view is missing, the banners stay as they are
    bool top = false;
    bool bottom = false;
    bool rectangle = false;
};

BannerDecision DecideBanners(const AdViewState& state);

// The full-screen advert's countdown: idle at 1, armed at 0.3 when the app regains focus, then
// falling by 0.3 per second; at 0 or below it fires once and goes back to 1.
struct InterstitialCountdown {
    static constexpr float kArmed = 0.3f;
    static constexpr float kIdle = 1.0f;
    float timeForDisplayInterAd = kIdle;
    void Arm() { timeForDisplayInterAd = kArmed; }
    // True in the frame it reaches 0.
    bool Step(float deltaSeconds);
};

// The shared counter "WED_CNT": answers the value before (missing reads 0) and stores the next one
// (n + 1, or 0 when that reaches 3), writing the store out.
int32_t AdvanceSharedAdCycle(engine::Prefs& prefs);

}  // namespace kuroha
