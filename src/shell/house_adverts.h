#pragma once
// The game's own adverts standing in for the advert networks on the desktop: banners at the top,
// the bottom and in the menu show the game's pictures (in the player's language), the full-screen
// advert is a picture with a close button, and a rewarded video is a short full-screen animation
// with a visible countdown and a close button that earns its reward only when watched to the end.
//
// Installed as the process's advert networks while its node lives. How the next video ends can be
// chosen beforehand (engine::Adverts::SetNextVideoOutcome: the command line and the automation
// driver), for every provider or for one: "earned" plays it to the end, "closed" closes it early
// after one second, "none" makes the provider(s) report no video until another outcome is chosen.
#include <cstdint>
#include <string_view>

#include "platform/adverts.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

class HouseAdverts final : public engine::ComponentOf<HouseAdverts> {
public:
    static constexpr const char* kTypeName = "HouseAdverts";
    const char* TypeName() const override { return kTypeName; }

    // Set in the scene: each banner node carries an Image; the interstitial and the video carry a
    // "Close" button, the video also a "Countdown" text and a "Bar" that shrinks as it plays.
    engine::Handle<engine::Node> topBanner;
    engine::Handle<engine::Node> bottomBanner;
    engine::Handle<engine::Node> rectBanner;
    engine::Handle<engine::Node> interstitial;
    engine::Handle<engine::Node> video;
    float videoSeconds = 5.0f;
    float closedEarlyAfterSeconds = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

    // The networks' side, called through the installed adapter.
    void SetBannerVisible(engine::BannerPlace place, bool visible);
    bool IsBannerVisible(engine::BannerPlace place) const;
    bool ShowInterstitial();
    bool IsRewardedVideoReady(std::string_view provider) const;
    bool ShowRewardedVideo(std::string_view provider, engine::RewardedVideoListener listener);
    bool IsVideoPlaying() const { return m_playing; }
    // The video's close button (before the end: no reward).
    void CloseVideo();
    void CloseInterstitial();

private:
    engine::Node* BannerNode(engine::BannerPlace place) const;
    void ShowLanguagePictures();
    void ShowCountdown();
    void EndVideo(bool rewarded);

    engine::RewardedVideoListener m_listener;
    bool m_playing = false;
    bool m_closeEarly = false;
    float m_elapsed = 0.0f;
    int32_t m_shownSeconds = -1;
};

}  // namespace kuroha
