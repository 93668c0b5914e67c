#pragma once
// What the background manager needs of the game scene's controller to bring the interstitial
// advert forward after the app comes back to the front. The game scene's controller implements it;
// the background manager finds it by searching the live scene, so neither knows the other's type.
namespace kuroha {

class InterstitialAdHost {
public:
    virtual ~InterstitialAdHost() = default;
    // Whether the scene has the area that carries the interstitial advert.
    virtual bool HasInterstitialArea() const = 0;
    // Sets the countdown (seconds) after which the interstitial shows; it runs at or below 0.3.
    virtual void SetTimeForDisplayInterAd(float seconds) = 0;
};

}  // namespace kuroha
