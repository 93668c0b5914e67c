#include "shell/interstitial_ad_component.h"

#include "platform/adverts.h"
#include "platform/log.h"

namespace kuroha {
namespace {
constexpr const char* kLoaded = "Interstitial: advert loaded";
}  // namespace

void InterstitialAdComponent::Start() { engine::Log::Info(kLoaded); }

bool InterstitialAdComponent::ShowAd() {
    if (!IsActiveAndEnabled()) return false;
    if (!engine::Adverts::Get().ShowInterstitial()) {
        engine::Log::Info("Interstitial: the advert could not be shown");
        return false;
    }
    engine::Log::Info("Interstitial: advert shown");
    // The house advert is dismissed by its close button; the next one is ready at once.
    engine::Log::Info(kLoaded);
    return true;
}

}  // namespace kuroha
