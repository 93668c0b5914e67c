#pragma once
// The full-screen advert's component on the interstitial area: loads an advert when it starts and
// shows it on request, logging each step in the network's words.
#include "platform/component.h"

namespace kuroha {

class InterstitialAdComponent final : public engine::ComponentOf<InterstitialAdComponent> {
public:
    static constexpr const char* kTypeName = "InterstitialAdComponent";
    const char* TypeName() const override { return kTypeName; }

    void Start() override;
    // Shows the loaded advert; false (with its log line) when none can be shown.
    bool ShowAd();
};

}  // namespace kuroha
