#pragma once
// Reacts to the app losing or regaining focus and to the app quitting, in every scene: the first
// instance moves itself onto a node of its own that is kept across scenes, and any later one (the
// home scene is built again on every visit) destroys itself at creation.
//
// Focus changes are logged. When the app comes back into sight after 21 August 2019 (local date:
// a phone's app back from the background, a desktop window restored after being minimised or
// hidden, not a change of the keyboard focus), it asks the game scene's controller, when there is
// one with an interstitial area, to show the interstitial advert soon (countdown 0.3 s).
// On quitting it unloads the packages through the home controller when there is one.
#include "platform/component.h"

namespace kuroha {

class BackgroundManager final : public engine::ComponentOf<BackgroundManager> {
public:
    static constexpr float kInterstitialCountdownSeconds = 0.3f;

    const char* TypeName() const override { return "BackgroundManager"; }
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationForeground(bool inForeground) override;
    void OnApplicationQuit() override;

    // The live instance; nullptr when there is none. Borrowed.
    static BackgroundManager* FindInstance();
};

}  // namespace kuroha
