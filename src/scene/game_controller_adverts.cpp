// The rewarded video before an ending replay, on the scene's wiring component: the shared cycle of
// three decides whether a video is needed, network A is preferred and network B the fallback, and
// a replay with no video available goes ahead without one.
#include <string>

#include "platform/adverts.h"
#include "platform/prefs.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"
#include "shell/ad_placements.h"

namespace kuroha {
namespace {

constexpr const char* kEndingVideoProviders[] = {"endingA", "endingB"};

}  // namespace

void GameController::CheckMovieAdCountForWatchEnding() {
    // The counter moves on when the video is asked for, before it is watched.
    const int32_t n = AdvanceSharedAdCycle(engine::GetPrefs());
    if (n != 0) {
        UnlockEnding();
    } else {
        OnShowAd();
    }
}

void GameController::OnShowAd() {
    movieAdRewarded = false;
    engine::AdvertNetworks& networks = engine::Adverts::Get();
    engine::Handle<GameController> self(this);
    for (const char* provider : kEndingVideoProviders) {
        if (!networks.IsRewardedVideoReady(provider)) continue;
        engine::RewardedVideoListener listener;
        listener.onRewarded = [self] {
            if (GameController* controller = self.Get()) controller->movieAdRewarded = true;
        };
        listener.onClosed = [self] {
            GameController* controller = self.Get();
            if (controller && controller->movieAdRewarded) controller->UnlockEnding();
        };
        if (networks.ShowRewardedVideo(provider, std::move(listener))) return;
    }
    UnlockEnding();
}

void GameController::UnlockEnding() {
    if (GameManager* manager = gameManager7.Get()) manager->WatchEnding();
}

}  // namespace kuroha
