/*
 * Keeps a list of rewarded-video providers ready and plays one video at a time from the first that
 * can show one. Prepare hands each setup to the advert networks, Show starts a video with a
 * listener, the listener notes the reward, and the close notice runs OnClosed, which prepares that
 * provider again and then calls the caller's function if the reward came. All of this runs over
 * one State, owned by the chain and only weakly held by the listeners, and its released flag
 * silences late notices.
 */
#include "narrative/rewarded_videos.h"

#include <sstream>

#include "data/app_property.h"
#include "platform/log.h"

namespace kuroha {

using engine::RewardedVideoKind;

std::vector<RewardedProvider> HintVideoProviders() {
    const AppProperty::Settings& settings = AppProperty::GetSettings();
    return {{"hintA", {RewardedVideoKind::MediaStarted, settings.hintVideoAMediaId, {}, false}},
            {"hintB", {RewardedVideoKind::SpotAndKey, settings.hintVideoBSpotId, settings.hintVideoBKey, false}},
            {"hintC", {RewardedVideoKind::AdUnit, settings.hintVideoCUnitId, {}, false}}};
}

std::vector<RewardedProvider> EndingVideoProviders() {
    const AppProperty::Settings& settings = AppProperty::GetSettings();
    return {{"endingA", {RewardedVideoKind::SpotAndKey, settings.rewardedVideoASpotId, settings.rewardedVideoAKey, false}},
            {"endingB", {RewardedVideoKind::AdUnit, settings.rewardedVideoBUnitId, {}, false}}};
}

// Lives behind a shared_ptr so that a listener can tell, by a failed lock or by released, that its
// chain has gone. playing doubles as the busy mark: while it is not empty, Show refuses.
struct RewardedVideoChain::State {
    std::vector<RewardedProvider> providers;
    bool released = false;
    bool rewarded = false;
    std::string playing;
    std::function<void()> onGranted;
};

RewardedVideoChain::RewardedVideoChain(std::vector<RewardedProvider> providers) : m_state(std::make_shared<State>()) {
    m_state->providers = std::move(providers);
}

RewardedVideoChain::RewardedVideoChain(const RewardedVideoChain& other) : RewardedVideoChain(other.m_state->providers) {}

RewardedVideoChain& RewardedVideoChain::operator=(const RewardedVideoChain& other) {
    if (this != &other) {
        // A listener may be holding the old State for the length of its call, so it is marked
        // before the chain drops it.
        m_state->released = true;
        m_state = std::make_shared<State>();
        m_state->providers = other.m_state->providers;
    }
    return *this;
}

RewardedVideoChain::~RewardedVideoChain() { m_state->released = true; }

void RewardedVideoChain::Prepare(bool testMode) {
    m_state->released = false;
    engine::AdvertNetworks& networks = engine::Adverts::Get();
    for (RewardedProvider& provider : m_state->providers) {
        // Written into the stored setup, so the preparation after a video closes uses the same
        // mode. For the other two kinds the result is false whatever was asked.
        provider.setup.testMode = testMode && provider.setup.kind == RewardedVideoKind::MediaStarted;
        networks.PrepareRewardedVideo(provider.name, provider.setup);
    }
}

bool RewardedVideoChain::Show(std::function<void()> onGranted) {
    State& state = *m_state;
    state.rewarded = false;
    if (state.released || !state.playing.empty()) return false;
    engine::AdvertNetworks& networks = engine::Adverts::Get();
    std::weak_ptr<State> weak = m_state;
    for (std::size_t i = 0; i < state.providers.size(); ++i) {
        const RewardedProvider& provider = state.providers[i];
        if (!networks.IsRewardedVideoReady(provider.name)) continue;
        engine::RewardedVideoListener listener;
        const RewardedVideoKind kind = provider.setup.kind;
        listener.onRewarded = [weak, kind](const engine::VideoReward& reward) {
            std::shared_ptr<State> alive = weak.lock();
            if (!alive || alive->released) return;
            if (kind == RewardedVideoKind::SpotAndKey) {
                // Only written down: the game's reward is the unlock, whatever the network pays.
                std::ostringstream amount;
                amount << reward.amount;
                engine::Log::Info("CurrencyName = " + reward.currencyName);
                engine::Log::Info("CurrencyAmount = " + amount.str());
            }
            // The media-started kind sends its "finished" notice with a skipped mark that is not
            // looked at: finishing is the reward.
            alive->rewarded = true;
        };
        listener.onClosed = [weak, i] {
            std::shared_ptr<State> alive = weak.lock();
            if (alive && !alive->released) OnClosed(*alive, i);
        };
        // Set before the call, so that a close notice arriving while ShowRewardedVideo is still
        // running finds the name and the function in place.
        state.playing = provider.name;
        state.onGranted = std::move(onGranted);
        if (networks.ShowRewardedVideo(provider.name, std::move(listener))) return true;
        // It said it was ready and then showed nothing; the next one in line may.
        onGranted = std::move(state.onGranted);
        // Both are taken back for the next try: if hintA refuses, hintB gets the same function and
        // the chain is not left marked as playing.
        state.playing.clear();
    }
    return false;
}

void RewardedVideoChain::OnClosed(State& state, std::size_t index) {
    // Cleared first so that the granted function can call Show again; otherwise the busy check
    // would refuse it.
    state.playing.clear();
    std::function<void()> granted = std::move(state.onGranted);
    state.onGranted = nullptr;
    // Ready the provider for its next video first: the unlock may ask for another one at once.
    if (index < state.providers.size()) {
        const RewardedProvider& provider = state.providers[index];
        engine::AdvertNetworks& networks = engine::Adverts::Get();
        if (provider.setup.kind == RewardedVideoKind::AdUnit) networks.ReleaseRewardedVideo(provider.name);
        networks.PrepareRewardedVideo(provider.name, provider.setup);
    }
    // Runs last and from a local variable, because the function may start another video and put a
    // new one into state.onGranted.
    if (state.rewarded && granted) granted();
}

void RewardedVideoChain::Release() {
    if (m_state->released) return;
    m_state->released = true;
    m_state->playing.clear();
    m_state->onGranted = nullptr;
    engine::AdvertNetworks& networks = engine::Adverts::Get();
    for (const RewardedProvider& provider : m_state->providers) networks.ReleaseRewardedVideo(provider.name);
}

bool RewardedVideoChain::Rewarded() const { return m_state->rewarded; }
const std::string& RewardedVideoChain::Playing() const { return m_state->playing; }
const std::vector<RewardedProvider>& RewardedVideoChain::Providers() const { return m_state->providers; }

}  // namespace kuroha
