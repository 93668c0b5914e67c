#pragma once
// What the game asks of the advertising networks: banners in three places, a full-screen advert,
// and rewarded videos from named providers that report "reward earned" and then "closed". The game
// decides the placements; the networks (on the desktop the game's own house adverts) show them.
// Until a scene installs its networks, a log-only implementation answers: banners are remembered,
// the full-screen advert is "shown" at once, and a rewarded video ends at once with the outcome
// chosen for it (earned unless told otherwise).
//
// Every call is recorded (Adverts::Calls) so tests can read what the game asked for.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BannerPlace { Top, Bottom, Rectangle };

// How the next rewarded video ends: watched to the end (the reward is earned, then it closes),
// closed before the end (it closes without a reward), or there is no video to show (not ready).
enum class VideoOutcome { Earned, ClosedEarly, NoneAvailable };

// What a provider reports with its reward: the currency and amount of the reward, and whether it
// says the video was skipped (some providers send their "finished" notice either way).
struct VideoReward {
    std::string currencyName;
    double amount = 0.0;
    bool skipped = false;
};

struct RewardedVideoListener {
    std::function<void(const VideoReward&)> onRewarded;  // the reward was earned; comes before onClosed
    std::function<void()> onClosed;                      // the video is gone, with or without the reward
};

// How a provider is prepared: started with a media id, made with a spot id and a key and loaded,
// or made with an ad unit id and loaded with a plain request. The ids are settings; networks must
// never write them to the log.
enum class RewardedVideoKind { MediaStarted, SpotAndKey, AdUnit };

struct RewardedVideoSetup {
    RewardedVideoKind kind = RewardedVideoKind::AdUnit;
    std::string id;   // media id, spot id or ad unit id
    std::string key;  // the spot's key (SpotAndKey only)
    bool testMode = false;
};

class AdvertNetworks {
public:
    virtual ~AdvertNetworks() = default;
    virtual void SetBannerVisible(BannerPlace place, bool visible) = 0;
    virtual bool IsBannerVisible(BannerPlace place) const = 0;
    // The full-screen advert; false when none can be shown now.
    virtual bool ShowInterstitial() = 0;
    // Prepares (starts, or makes and loads) provider's rewarded video; again after each close.
    // The default records the call without the ids.
    virtual void PrepareRewardedVideo(std::string_view provider, const RewardedVideoSetup& setup);
    // Lets go of provider's video and its notifications (the controller that asked is going).
    virtual void ReleaseRewardedVideo(std::string_view provider);
    // Whether provider has a video it can show now.
    virtual bool IsRewardedVideoReady(std::string_view provider) = 0;
    // Shows provider's video; false (and no notification) when it has none.
    virtual bool ShowRewardedVideo(std::string_view provider, RewardedVideoListener listener) = 0;
};

struct AdvertCall {
    std::string what;  // "banner top shown", "interstitial", "video hintA", ...
};

// The outcome of a text "earned", "closed" or "none"; nothing for any other text.
std::optional<VideoOutcome> ParseVideoOutcome(std::string_view text);

// One choice of how the next video ends: for every provider (provider empty) or for one.
struct VideoOutcomeChoice {
    std::string provider;
    VideoOutcome outcome = VideoOutcome::Earned;
};
// "earned", "closed", "none" (every provider), or "PROVIDER=OUTCOME" pairs separated by commas
// ("hintA=none,hintB=earned"); nothing when the text is neither.
std::optional<std::vector<VideoOutcomeChoice>> ParseVideoOutcomeChoices(std::string_view text);
const char* RewardedVideoKindName(RewardedVideoKind kind);
const char* VideoOutcomeName(VideoOutcome outcome);
const char* BannerPlaceName(BannerPlace place);

namespace Adverts {
// Installs the process-wide networks; nullptr puts the log-only implementation back.
void Set(std::unique_ptr<AdvertNetworks> networks);
// The installed networks. Borrowed.
AdvertNetworks& Get();
// Chooses how the next rewarded video of any provider ends (command line, automation, tests); it
// is used once, by the first video shown, and drops every choice made for a single provider.
// "none" is not used up: no provider has a video until another choice is made.
void SetNextVideoOutcome(std::optional<VideoOutcome> outcome);
// The same for one provider only; it comes before the choice for every provider.
void SetNextVideoOutcome(std::string_view provider, std::optional<VideoOutcome> outcome);
void ApplyVideoOutcomeChoices(const std::vector<VideoOutcomeChoice>& choices);
// The outcome chosen for provider's next video (its own choice, else the one for every provider),
// without using it up.
std::optional<VideoOutcome> PeekNextVideoOutcome(std::string_view provider = {});
// Uses up that choice; nothing when none was chosen.
std::optional<VideoOutcome> TakeNextVideoOutcome(std::string_view provider = {});
// Every call the game made to the networks since the start (or the last ClearCalls).
void Record(std::string what);
const std::vector<AdvertCall>& Calls();
void ClearCalls();
}  // namespace Adverts

}  // namespace engine
