/*
 * Plays the part of the advert networks with nodes from the scene. Awake installs
 * HouseAdvertNetworks, which forwards the game's requests to the component through a handle, and
 * OnDestroy withdraws it. A rewarded video is a small state machine: ShowRewardedVideo stores the
 * listener and sets m_playing, Update counts the time, and EndVideo is the one way out, reached at
 * full length or through CloseVideo. While m_playing is set, no interstitial and no second video
 * can start.
 */
#include "shell/house_adverts.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

constexpr float kBarWidth = 600.0f;

// Hands the networks' calls to the component while it lives; afterwards every call records and
// answers "nothing to show".
class HouseAdvertNetworks final : public engine::AdvertNetworks {
public:
    explicit HouseAdvertNetworks(engine::Handle<HouseAdverts> adverts) : m_adverts(adverts) {}

    // The request is recorded before the handle is resolved, so the record shows what the game
    // asked for even when the component or the banner's node is gone.
    void SetBannerVisible(engine::BannerPlace place, bool visible) override {
        engine::Adverts::Record(std::string("banner ") + engine::BannerPlaceName(place) + (visible ? " shown" : " hidden"));
        if (HouseAdverts* adverts = m_adverts.Get()) adverts->SetBannerVisible(place, visible);
    }
    bool IsBannerVisible(engine::BannerPlace place) const override {
        const HouseAdverts* adverts = m_adverts.Get();
        return adverts && adverts->IsBannerVisible(place);
    }
    bool ShowInterstitial() override {
        engine::Adverts::Record("interstitial");
        HouseAdverts* adverts = m_adverts.Get();
        return adverts && adverts->ShowInterstitial();
    }
    bool IsRewardedVideoReady(std::string_view provider) override {
        const HouseAdverts* adverts = m_adverts.Get();
        return adverts && adverts->IsRewardedVideoReady(provider);
    }
    bool ShowRewardedVideo(std::string_view provider, engine::RewardedVideoListener listener) override {
        // If the component is gone the listener is dropped uncalled; the false return is the
        // caller's only sign that no callback will come.
        HouseAdverts* adverts = m_adverts.Get();
        return adverts && adverts->ShowRewardedVideo(provider, std::move(listener));
    }

private:
    engine::Handle<HouseAdverts> m_adverts;
};

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

template <typename T>
T* ChildComponent(engine::Node* node, std::string_view path) {
    engine::Node* child = node ? node->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

// An Image whose sprite is a built-in "..._ja" picture switches to its "..._en" twin on a device
// that is not Japanese.
void ShowPictureInLanguage(engine::Node& node, bool japanese) {
    engine::Image* image = node.GetComponent<engine::Image>();
    if (!image || japanese) return;
    std::string name = image->SpriteName();
    // The length test comes first because size() - 3 on a shorter name would wrap round to a huge
    // position and make compare throw.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "_ja") != 0) return;
    name.replace(name.size() - 3, 3, "_en");
    std::shared_ptr<engine::Texture> texture = engine::GetResources().FindTexture("Sprites/" + name);
    // Without an English texture the Japanese picture stays in place.
    if (texture) image->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture))));
}

void BindClose(engine::Node* node, engine::Handle<HouseAdverts> self, void (HouseAdverts::*operation)()) {
    engine::Button* button = ChildComponent<engine::Button>(node, "Close");
    if (!button) return;
    // The button keeps a handle and not a bare pointer, so a click after the component has gone
    // does nothing.
    button->AddOnClick([self, operation] {
        if (HouseAdverts* adverts = self.Get()) (adverts->*operation)();
    });
}

}  // namespace

void HouseAdverts::Awake() {
    engine::Handle<HouseAdverts> self(this);
    engine::Adverts::Set(std::make_unique<HouseAdvertNetworks>(self));
    for (engine::Node* node : {topBanner.Get(), bottomBanner.Get(), rectBanner.Get(), interstitial.Get(), video.Get()}) {
        SetActive(node, false);
    }
    ShowLanguagePictures();
    BindClose(interstitial.Get(), self, &HouseAdverts::CloseInterstitial);
    BindClose(video.Get(), self, &HouseAdverts::CloseVideo);
}

void HouseAdverts::OnDestroy() { engine::Adverts::Set(nullptr); }

void HouseAdverts::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>* node : {&topBanner, &bottomBanner, &rectBanner, &interstitial, &video}) {
        visitor.Visit(*node);
    }
}

void HouseAdverts::ShowLanguagePictures() {
    const bool japanese = engine::Device::LanguageName() == "Japanese";
    for (engine::Node* node : {topBanner.Get(), bottomBanner.Get(), rectBanner.Get(), interstitial.Get(), video.Get()}) {
        if (!node) continue;
        node->ForEachInTree([japanese](engine::Node& n) { ShowPictureInLanguage(n, japanese); });
    }
}

engine::Node* HouseAdverts::BannerNode(engine::BannerPlace place) const {
    switch (place) {
        case engine::BannerPlace::Top: return topBanner.Get();
        case engine::BannerPlace::Bottom: return bottomBanner.Get();
        case engine::BannerPlace::Rectangle: return rectBanner.Get();
    }
    // Reached only for a value outside the three places; SetBannerVisible and IsBannerVisible both
    // cope with the null.
    return nullptr;
}

void HouseAdverts::SetBannerVisible(engine::BannerPlace place, bool visible) { SetActive(BannerNode(place), visible); }

bool HouseAdverts::IsBannerVisible(engine::BannerPlace place) const {
    engine::Node* node = BannerNode(place);
    return node && node->IsActiveSelf();
}

bool HouseAdverts::ShowInterstitial() {
    engine::Node* node = interstitial.Get();
    // Both kinds of advert fill the screen, so the picture is refused while a video runs.
    if (!node || m_playing) return false;
    node->SetActive(true);
    return true;
}

void HouseAdverts::CloseInterstitial() {
    engine::Adverts::Record("interstitial closed");
    SetActive(interstitial.Get(), false);
}

bool HouseAdverts::IsRewardedVideoReady(std::string_view provider) const {
    if (!video || m_playing) return false;
    // Only looks at the chosen outcome: ShowRewardedVideo calls this first and then takes the same
    // outcome, so it must still be there.
    return engine::Adverts::PeekNextVideoOutcome(provider) != engine::VideoOutcome::NoneAvailable;
}

bool HouseAdverts::ShowRewardedVideo(std::string_view provider, engine::RewardedVideoListener listener) {
    if (!IsRewardedVideoReady(provider)) {
        engine::Adverts::Record("video " + std::string(provider) + " none");
        return false;
    }
    // With no outcome chosen beforehand, the video plays to its end and is earned.
    const engine::VideoOutcome outcome =
        engine::Adverts::TakeNextVideoOutcome(provider).value_or(engine::VideoOutcome::Earned);
    engine::Adverts::Record("video " + std::string(provider) + " started");
    m_listener = std::move(listener);
    m_playing = true;
    m_closeEarly = outcome == engine::VideoOutcome::ClosedEarly;
    m_elapsed = 0.0f;
    // The countdown never goes below 0, so -1 differs from the first value and makes ShowCountdown
    // write the text.
    m_shownSeconds = -1;
    SetActive(video.Get(), true);
    ShowCountdown();
    return true;
}

void HouseAdverts::Update() {
    if (!m_playing) return;
    // Unscaled time keeps the countdown running at its own pace when the game's time scale
    // changes.
    m_elapsed += engine::Time::UnscaledDeltaTime();
    // Tested before the full length, and closedEarlyAfterSeconds has to be below videoSeconds;
    // otherwise the check below can end the video with a reward first.
    if (m_closeEarly && m_elapsed >= closedEarlyAfterSeconds) {
        CloseVideo();
        return;
    }
    if (m_elapsed >= videoSeconds - 1e-4f) {
        EndVideo(true);
        return;
    }
    ShowCountdown();
}

void HouseAdverts::ShowCountdown() {
    engine::Node* node = video.Get();
    const float left = std::max(0.0f, videoSeconds - m_elapsed);
    // Rounds up, so a 5 second video starts at 5 and still shows 1 during its last second. The
    // small subtraction absorbs float error: 4.00001 left reads as 4 and not 5.
    const int32_t seconds = static_cast<int32_t>(std::ceil(left - 1e-4f));
    if (seconds != m_shownSeconds) {
        m_shownSeconds = seconds;
        if (engine::Text* text = ChildComponent<engine::Text>(node, "Countdown")) {
            const bool japanese = engine::Device::LanguageName() == "Japanese";
            text->text = japanese ? "あと " + std::to_string(seconds) + " 秒" : std::to_string(seconds) + " s left";
        }
    }
    if (engine::Node* bar = node ? node->Find("Bar") : nullptr; bar && bar->HasRect()) {
        // With 5 seconds in all and 2 gone, 3 are left and the bar is 600 * 3 / 5 = 360 wide. A
        // zero length gives width 0 instead of a division by zero.
        bar->SetRectSize({kBarWidth * (videoSeconds > 0 ? left / videoSeconds : 0.0f), bar->RectSize().y});
    }
}

void HouseAdverts::CloseVideo() {
    // A press while no video runs must not record an ending.
    if (m_playing) EndVideo(false);
}

void HouseAdverts::EndVideo(bool rewarded) {
    // The state is cleared before any callback runs. A listener that starts the next video needs
    // m_playing false to get past the ready check, and the new listener it stores would be lost if
    // m_listener were reset afterwards.
    m_playing = false;
    SetActive(video.Get(), false);
    engine::Adverts::Record(rewarded ? "video earned" : "video closed early");
    // The networks report the reward before the close; the listener may start another video.
    engine::RewardedVideoListener listener = std::move(m_listener);
    m_listener = {};
    // The house video's reward is the unlock itself: one of the game's own kind.
    if (rewarded && listener.onRewarded) listener.onRewarded(engine::VideoReward{"unlock", 1.0, false});
    // Runs for both endings, after the reward if there was one.
    if (listener.onClosed) listener.onClosed();
}

}  // namespace kuroha
