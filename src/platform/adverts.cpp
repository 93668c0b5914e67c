/*
 * Keeps the process-wide advert state: the installed networks, the chosen outcomes of coming
 * videos and the record of calls. Choices come in as text through ParseVideoOutcomeChoices, are
 * stored by ApplyVideoOutcomeChoices, and are then read with Peek or used up with Take. The
 * log-only networks follow them when asked for a video and report to the listener before
 * ShowRewardedVideo returns. The functions share one AdvertState without any locking.
 */
#include "platform/adverts.h"

#include <map>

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
    // Reached only by a value outside the enumeration; the switch covers the named ones.
    return "earned";
}

std::optional<std::vector<VideoOutcomeChoice>> ParseVideoOutcomeChoices(std::string_view text) {
    // A bare outcome becomes a single choice with an empty provider, which stands for every
    // provider.
    if (std::optional<VideoOutcome> all = ParseVideoOutcome(text)) return std::vector<VideoOutcomeChoice>{{"", *all}};
    std::vector<VideoOutcomeChoice> choices;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A comma with nothing after it, as in "hintA=none,", makes the whole text invalid;
        // without this test the loop would end and accept it.
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;
        const std::size_t equals = pair.find('=');
        // An empty name is refused because it would mean every provider. A bare outcome inside a
        // list, as in "earned,hintA=none", has no equals sign and is refused too.
        if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
        const std::string_view provider = pair.substr(0, equals);
        for (char c : provider) {
            const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            if (!word) return std::nullopt;
        }
        // Everything after the first equals sign must be an outcome, so "hintA=x=none" fails on
        // "x=none".
        std::optional<VideoOutcome> outcome = ParseVideoOutcome(pair.substr(equals + 1));
        if (!outcome) return std::nullopt;
        choices.push_back({std::string(provider), *outcome});
    }
    if (choices.empty()) return std::nullopt;
    return choices;
}

const char* RewardedVideoKindName(RewardedVideoKind kind) {
    switch (kind) {
        case RewardedVideoKind::MediaStarted: return "started with its media id";
        case RewardedVideoKind::SpotAndKey: return "loaded with its spot and key";
        case RewardedVideoKind::AdUnit: return "made and loaded with its ad unit";
    }
    return "loaded with its spot and key";
}

void AdvertNetworks::PrepareRewardedVideo(std::string_view provider, const RewardedVideoSetup& setup) {
    // Takes only the kind and the test mode from setup, since Record also writes its text to the
    // log and the id and key must stay out of it.
    Adverts::Record("video " + std::string(provider) + " prepared: " + RewardedVideoKindName(setup.kind) +
                    (setup.testMode ? " in test mode" : ""));
}

void AdvertNetworks::ReleaseRewardedVideo(std::string_view provider) {
    Adverts::Record("video " + std::string(provider) + " released");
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
        // The enumerator is the index, so a new BannerPlace needs a larger m_visible.
        m_visible[static_cast<int>(place)] = visible;
        Adverts::Record(std::string("banner ") + BannerPlaceName(place) + (visible ? " shown" : " hidden"));
    }
    bool IsBannerVisible(BannerPlace place) const override { return m_visible[static_cast<int>(place)]; }
    bool ShowInterstitial() override {
        Adverts::Record("interstitial");
        return true;
    }
    bool IsRewardedVideoReady(std::string_view provider) override {
        // With no choice made the outcome counts as earned, so a video is ready.
        return Adverts::PeekNextVideoOutcome(provider).value_or(VideoOutcome::Earned) != VideoOutcome::NoneAvailable;
    }
    bool ShowRewardedVideo(std::string_view provider, RewardedVideoListener listener) override {
        // Readiness only peeks, so a "none" choice is still there for the next request.
        if (!IsRewardedVideoReady(provider)) {
            Adverts::Record("video " + std::string(provider) + " none");
            return false;
        }
        // The choice is used up before the listener runs, so a video shown from inside a callback
        // gets the next one.
        const VideoOutcome outcome = Adverts::TakeNextVideoOutcome(provider).value_or(VideoOutcome::Earned);
        Adverts::Record("video " + std::string(provider) + " " + VideoOutcomeName(outcome));
        if (outcome == VideoOutcome::Earned && listener.onRewarded) listener.onRewarded(VideoReward{});
        if (listener.onClosed) listener.onClosed();
        return true;
    }

private:
    bool m_visible[3] = {false, false, false};
};

struct AdvertState {
    std::unique_ptr<AdvertNetworks> networks = std::make_unique<LogOnlyAdverts>();
    std::optional<VideoOutcome> nextOutcome;                                  // every provider
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::optional<VideoOutcome>, std::less<>> perProvider;  // one provider each
    std::vector<AdvertCall> calls;
};

AdvertState& State() {
    // Built on first use, so calls made during static initialisation of other units find it ready.
    static AdvertState state;
    return state;
}

}  // namespace

namespace Adverts {
void Set(std::unique_ptr<AdvertNetworks> networks) {
    // The previous networks are destroyed here, so a reference obtained earlier from Get must not
    // be used afterwards.
    State().networks = networks ? std::move(networks) : std::make_unique<LogOnlyAdverts>();
}
AdvertNetworks& Get() { return *State().networks; }
void SetNextVideoOutcome(std::optional<VideoOutcome> outcome) {
    State().nextOutcome = outcome;
    State().perProvider.clear();
}
void SetNextVideoOutcome(std::string_view provider, std::optional<VideoOutcome> outcome) {
    if (provider.empty()) {
        SetNextVideoOutcome(outcome);
    } else if (outcome) {
        State().perProvider[std::string(provider)] = outcome;
    } else {
        State().perProvider.erase(std::string(provider));
    }
}
void ApplyVideoOutcomeChoices(const std::vector<VideoOutcomeChoice>& choices) {
    // Applied in order: a later choice for the same provider replaces the earlier one, and an
    // entry with an empty provider clears the single choices before it.
    for (const VideoOutcomeChoice& choice : choices) SetNextVideoOutcome(choice.provider, choice.outcome);
}
std::optional<VideoOutcome> PeekNextVideoOutcome(std::string_view provider) {
    AdvertState& state = State();
    if (auto own = state.perProvider.find(provider); own != state.perProvider.end()) return own->second;
    return state.nextOutcome;
}
std::optional<VideoOutcome> TakeNextVideoOutcome(std::string_view provider) {
    AdvertState& state = State();
    // With "closed" chosen for every provider and "earned" for hintA, hintA's first video takes
    // "earned" and leaves the general choice alone; its second takes "closed" if no other provider
    // used it first.
    if (auto own = state.perProvider.find(provider); own != state.perProvider.end()) {
        std::optional<VideoOutcome> outcome = own->second;
        state.perProvider.erase(own);
        return outcome;
    }
    std::optional<VideoOutcome> outcome = state.nextOutcome;
    state.nextOutcome.reset();
    return outcome;
}
void Record(std::string what) {
    // Logged before the move below, which gives the text away.
    Log::Info("Adverts: [" + what + "]");
    State().calls.push_back({std::move(what)});
}
// The live list, not a copy: a later Record may move its entries, and ClearCalls empties it.
const std::vector<AdvertCall>& Calls() { return State().calls; }
void ClearCalls() { State().calls.clear(); }
}  // namespace Adverts

}  // namespace engine
