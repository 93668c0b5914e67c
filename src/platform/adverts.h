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

struct RewardedVideoListener {
    std::function<void()> onRewarded;  // the reward was earned; comes before onClosed
    std::function<void()> onClosed;    // the video is gone, with or without the reward
};

class AdvertNetworks {
public:
    virtual ~AdvertNetworks() = default;
    virtual void SetBannerVisible(BannerPlace place, bool visible) = 0;
    virtual bool IsBannerVisible(BannerPlace place) const = 0;
    // The full-screen advert; false when none can be shown now.
    virtual bool ShowInterstitial() = 0;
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
const char* VideoOutcomeName(VideoOutcome outcome);
const char* BannerPlaceName(BannerPlace place);

namespace Adverts {
// Installs the process-wide networks; nullptr puts the log-only implementation back.
void Set(std::unique_ptr<AdvertNetworks> networks);
// The installed networks. Borrowed.
AdvertNetworks& Get();
// Chooses how the next rewarded video ends (command line, automation, tests); it is used once.
void SetNextVideoOutcome(std::optional<VideoOutcome> outcome);
// The outcome chosen for the next video, without using it up.
std::optional<VideoOutcome> PeekNextVideoOutcome();
// Uses up the chosen outcome; nothing when none was chosen.
std::optional<VideoOutcome> TakeNextVideoOutcome();
// Every call the game made to the networks since the start (or the last ClearCalls).
void Record(std::string what);
const std::vector<AdvertCall>& Calls();
void ClearCalls();
}  // namespace Adverts

}  // namespace engine
