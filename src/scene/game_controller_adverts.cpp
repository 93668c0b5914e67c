// The rewarded video before an ending replay, on the scene's wiring component: the shared cycle of
// three decides whether a video is needed, network A is preferred and network B the fallback, and
// a replay with no video available goes ahead without one.
#include <string>

#include "data/app_property.h"
#include "platform/adverts.h"
#include "platform/prefs.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"
#include "shell/ad_placements.h"

namespace kuroha {

void GameController::PrepareEndingVideos() {
    // The ids are read now: the settings are in place once a scene starts.
    m_endingVideos = RewardedVideoChain(EndingVideoProviders());
    m_endingVideos.Prepare(AppProperty::Define::adTestMode);
}

void GameController::OnDestroy() { m_endingVideos.Release(); }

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
    engine::Handle<GameController> self(this);
    const bool shown = m_endingVideos.Show([self] {
        if (GameController* controller = self.Get()) controller->UnlockEnding();
    });
    // No video on either network: the replay needs none.
    if (!shown) UnlockEnding();
}

void GameController::UnlockEnding() {
    if (GameManager* manager = gameManager7.Get()) manager->WatchEnding();
}

}  // namespace kuroha
