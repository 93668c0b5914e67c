// Advert placements on the game scene: which banners each view shows, switching them all off when
// play is left, and the full-screen advert a second after the app comes back to the front.
#include "platform/adverts.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "scene/game_manager.h"
#include "scene/scene_nodes.h"
#include "shell/ad_placements.h"
#include "shell/interstitial_ad_component.h"
#include "shell/menu_controller.h"

namespace kuroha {
namespace {

using engine::BannerPlace;

// Each call sets all three places, so a caller states the whole layout and no banner from the
// previous view stays on by omission: (true, false, false) leaves only the top one.
void SetBanners(bool top, bool bottom, bool rectangle) {
    engine::AdvertNetworks& networks = engine::Adverts::Get();
    networks.SetBannerVisible(BannerPlace::Top, top);
    networks.SetBannerVisible(BannerPlace::Bottom, bottom);
    networks.SetBannerVisible(BannerPlace::Rectangle, rectangle);
}

}  // namespace

void GameManager::SetupBannerAdverts() {
    if (DebugMode) {
        SetActive(refs.HeaderAdArea, false);
        SetActive(refs.FooterAdArea, false);
        SetActive(refs.MenuAdArea, false);
        return;
    }
    // The menu's rectangle lives in its area; the area is shown with the menu page.
    SetActive(refs.MenuAdArea, true);
    // Only the top banner is on at first; RefreshAdView chooses again from the views shown.
    SetBanners(true, false, false);
}

// Outside debug mode the area nodes keep their state, so RefreshAdView can bring banners back
// through SetBanners alone.
void GameManager::CloseAllAdView() {
    if (DebugMode) {
        SetActive(refs.HeaderAdArea, false);
        SetActive(refs.FooterAdArea, false);
        SetActive(refs.MenuAdArea, false);
        return;
    }
    SetBanners(false, false, false);
}

// Gathers what is on screen into a plain AdViewState, lets DecideBanners choose, then applies the
// answer; the choice itself touches no node.
void GameManager::RefreshAdView() {
    AdViewState state;
    state.debugMode = DebugMode;
    state.allViewsExist = refs.topView && refs.HintDialog && refs.MenuDialog && refs.StoryDialog && refs.EndingDialog;
    state.storyOrEndingShown = IsShown(refs.StoryDialog) || IsShown(refs.EndingDialog);
    state.titleShown = IsShown(refs.topView);
    state.hintShown = IsShown(refs.HintDialog);
    state.menuShown = IsShown(refs.MenuDialog);
    MenuController* menu = Menu();
    // Without a menu controller the log page counts as closed.
    state.logPageActive = menu && menu->LogListViewIsActive();
    const BannerDecision decision = DecideBanners(state);
    if (decision.areasOff) {
        SetActive(refs.HeaderAdArea, false);
        SetActive(refs.FooterAdArea, false);
        SetActive(refs.MenuAdArea, false);
        return;
    }
    // When change is false the banners stay as they were last set.
    if (decision.change) SetBanners(decision.top, decision.bottom, decision.rectangle);
}

// The interstitial component is disabled, not removed, and the banners go off even when the scene
// has no InterAdArea.
void GameManager::DestroyAdverts() {
    if (engine::Node* area = refs.InterAdArea.Get()) {
        if (InterstitialAdComponent* interstitial = area->GetComponent<InterstitialAdComponent>()) interstitial->SetEnabled(false);
    }
    SetBanners(false, false, false);
}

void GameManager::RunInterstitialCountdown() {
    // The countdown gets the frame's time before the view is checked, so it is also stepped while
    // a dialog covers the room.
    if (!shell.RunInterstitialCountdown(engine::Time::DeltaTime())) return;
    // A missing node counts as "not in play", so a partly wired scene shows no advert.
    const bool playView = refs.topView && refs.HintDialog && refs.StoryDialog && !IsShown(refs.topView) &&
                          !IsShown(refs.HintDialog) && !IsShown(refs.StoryDialog);
    if (!playView) return;
    engine::Node* area = refs.InterAdArea.Get();
    if (InterstitialAdComponent* interstitial = area ? area->GetComponent<InterstitialAdComponent>() : nullptr) {
        interstitial->ShowAd();
    }
}

}  // namespace kuroha
