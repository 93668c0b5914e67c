#include "shell/interstitial_ad_component.h"

#include "platform/adverts.h"
#include "platform/log.h"

namespace kuroha {

void InterstitialAdComponent::Start() { engine::Log::Info("広告情報ロード完了"); }

bool InterstitialAdComponent::ShowAd() {
    if (!IsActiveAndEnabled()) return false;
    if (!engine::Adverts::Get().ShowInterstitial()) {
        engine::Log::Info("広告表示エラー");
        return false;
    }
    engine::Log::Info("広告表示");
    // The house advert is dismissed by its close button; the next one is ready at once.
    engine::Log::Info("広告情報ロード完了");
    return true;
}

}  // namespace kuroha
