#pragma once
// A controller's rewarded-video providers in their order of preference. The hint list holds three
// (hintA, hintB, hintC), the ending replay two of its own (endingA, endingB). Each provider is
// prepared as its controller starts and again after each of its videos closes, the way its kind
// asks (started again, loaded again, or made anew and loaded). A video earns its reward only when
// the provider reports the reward before it reports the video closed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adverts.h"

namespace kuroha {

struct RewardedProvider {
    std::string name;  // as the networks know it: "hintA", "endingB", ...
    engine::RewardedVideoSetup setup;
};

// The hint list's three providers with their ids from the settings: started with a media id,
// made with a spot id and key, made with an ad unit id.
std::vector<RewardedProvider> HintVideoProviders();
// The ending replay's two: a spot id and key, then an ad unit id.
std::vector<RewardedProvider> EndingVideoProviders();

class RewardedVideoChain {
public:
    explicit RewardedVideoChain(std::vector<RewardedProvider> providers);
    ~RewardedVideoChain();
    // A copy (a cloned component's) has the same providers and a state of its own, unprepared.
    RewardedVideoChain(const RewardedVideoChain& other);
    RewardedVideoChain& operator=(const RewardedVideoChain& other);

    // Prepares every provider (as the controller starts); testMode puts the media-started kind in
    // test mode first.
    void Prepare(bool testMode);
    // Clears the reward, then shows the video of the first provider that is ready. onGranted runs
    // once when that video closes after its reward; a video closed without it runs nothing. False,
    // with nothing shown, when no provider is ready.
    bool Show(std::function<void()> onGranted);
    // Lets go of every provider (the controller is going); notifications after this do nothing.
    void Release();

    // movieAdRewarded: the reward of the video now playing (or the last one) has been earned.
    bool Rewarded() const;
    // The provider whose video is playing; empty when none is.
    const std::string& Playing() const;
    const std::vector<RewardedProvider>& Providers() const;

private:
    struct State;
    static void OnClosed(State& state, std::size_t index);
    std::shared_ptr<State> m_state;
};

}  // namespace kuroha
