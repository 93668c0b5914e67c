#include "platform/adverts.h"

#include "platform/log.h"

namespace engine {

std::optional<VideoOutcome> ParseVideoOutcome(std::string_view text) {
    if (text == "earned") return VideoOutcome::Earned;
    if (text == "closed") return VideoOutcome::ClosedEarly;
    if (text == "none") return VideoOutcome::NoneAvailable;
    return std::nullopt;
}

const char* VideoOutcomeName(VideoOutcome outcome) {
    switch (outcome) {
        case VideoOutcome::Earned: return "earned";
        case VideoOutcome::ClosedEarly: return "closed";
        case VideoOutcome::NoneAvailable: return "none";
    }
    return "earned";
}

const char* BannerPlaceName(BannerPlace place) {
    switch (place) {
        case BannerPlace::Top: return "top";
        case BannerPlace::Bottom: return "bottom";
        case BannerPlace::Rectangle: return "rectangle";
    }
    return "top";
}

namespace {

// Stands in before a scene installs its networks (tools, unit tests): every video ends at once.
class LogOnlyAdverts final : public AdvertNetworks {
public:
    void SetBannerVisible(BannerPlace place, bool visible) override {
        m_visible[static_cast<int>(place)] = visible;
        Adverts::Record(std::string("banner ") + BannerPlaceName(place) + (visible ? " shown" : " hidden"));
    }
    bool IsBannerVisible(BannerPlace place) const override { return m_visible[static_cast<int>(place)]; }
    bool ShowInterstitial() override {
        Adverts::Record("interstitial");
        return true;
    }
    bool IsRewardedVideoReady(std::string_view) override {
        return Adverts::PeekNextVideoOutcome().value_or(VideoOutcome::Earned) != VideoOutcome::NoneAvailable;
    }
    bool ShowRewardedVideo(std::string_view provider, RewardedVideoListener listener) override {
        const VideoOutcome outcome = Adverts::TakeNextVideoOutcome().value_or(VideoOutcome::Earned);
        Adverts::Record("video " + std::string(provider) + " " + VideoOutcomeName(outcome));
        if (outcome == VideoOutcome::NoneAvailable) return false;
        if (outcome == VideoOutcome::Earned && listener.onRewarded) listener.onRewarded();
        if (listener.onClosed) listener.onClosed();
        return true;
    }

private:
    bool m_visible[3] = {false, false, false};
};

struct AdvertState {
    std::unique_ptr<AdvertNetworks> networks = std::make_unique<LogOnlyAdverts>();
    std::optional<VideoOutcome> nextOutcome;
    std::vector<AdvertCall> calls;
};

AdvertState& State() {
    static AdvertState state;
    return state;
}

}  // namespace

namespace Adverts {
void Set(std::unique_ptr<AdvertNetworks> networks) {
    State().networks = networks ? std::move(networks) : std::make_unique<LogOnlyAdverts>();
}
AdvertNetworks& Get() { return *State().networks; }
void SetNextVideoOutcome(std::optional<VideoOutcome> outcome) { State().nextOutcome = outcome; }
std::optional<VideoOutcome> PeekNextVideoOutcome() { return State().nextOutcome; }
std::optional<VideoOutcome> TakeNextVideoOutcome() {
    std::optional<VideoOutcome> outcome = State().nextOutcome;
    State().nextOutcome.reset();
    return outcome;
}
void Record(std::string what) {
    Log::Info("Adverts: [" + what + "]");
    State().calls.push_back({std::move(what)});
}
const std::vector<AdvertCall>& Calls() { return State().calls; }
void ClearCalls() { State().calls.clear(); }
}  // namespace Adverts

}  // namespace engine
