#pragma once
// App-wide constants, and the app's settings: store and promotion addresses, the support mail
// address, application ids and names, and advertising ids. The settings belong to whoever
// ships the app; they are empty until set at start-up.
#include <cstdint>
#include <string>
#include <string_view>

namespace AppProperty {

struct Define {
    static constexpr std::string_view SAVE_FILE_NAME7 = "SKUROHA";  // save name of the progress
    static constexpr int32_t MAX_COUNT_FOR_LOGS = 50;               // message log entries kept
    // Preferences keys and counts.
    static constexpr std::string_view COUNT_FOR_INTER_AD_SHOW = "CFIAS";
    static constexpr std::string_view KEY_FOR_AD_COUNT_FOR_WATCH_ENDING = "WED_CNT";
    static constexpr int32_t AD_COUNT_FOR_WATCH_ENDING = 3;
    // The same preference as the ending advert's: both advance one shared cycle.
    static constexpr std::string_view KEY_FOR_REVIEW_COUNT_FOR_ANDROID = "WED_CNT";
    static constexpr int32_t REVIEW_COUNT_FOR_ANDROID = 3;
    static constexpr std::string_view KEY_FOR_RECOVER_DATETIME = "REC_DTTM";

    // Puts the advert networks in test mode; read at game-scene start.
    static inline bool adTestMode = false;
};

// Values chosen by whoever ships the app; every field is empty by default.
struct Settings {
    // Store and web addresses opened by the menu.
    std::string storePageUrl;
    std::string storeReviewUrl;
    std::string developerPageUrl;
    std::string promotionPageUrl;
    std::string supportMailAddress;
    // Application identity.
    std::string applicationIdAndroid;
    std::string applicationIdIos;
    std::string appNameJP;
    std::string appNameEN;
    // Advertising units, spots and keys.
    std::string bannerTopUnitId;
    std::string bannerBottomUnitId;
    std::string rectangleBannerUnitId;
    std::string interstitialUnitId;
    std::string interstitialMenuBannerUnitId;
    // The ending replay's two rewarded-video networks (A preferred, B fallback).
    std::string rewardedVideoASpotId;
    std::string rewardedVideoAKey;
    std::string rewardedVideoBUnitId;
    // The hint list's three rewarded-video providers, in their order of preference.
    std::string hintVideoAMediaId;
    std::string hintVideoBSpotId;
    std::string hintVideoBKey;
    std::string hintVideoCUnitId;
    // The push-notification service: account credentials, application ids (production and
    // development, per platform), the Android push project number and the service region (empty:
    // the service's Tokyo region).
    std::string pushAccessKey;
    std::string pushSecretKey;
    std::string pushAndroidProductionAppId;
    std::string pushAndroidDevelopmentAppId;
    std::string pushIosProductionAppId;
    std::string pushIosDevelopmentAppId;
    std::string pushAndroidProjectNumber;
    std::string pushServiceRegion;
};

// The settings in use; empty fields until SetSettings or a setter below is called.
const Settings& GetSettings();
// Replaces all settings at once; meant for start-up, before any scene reads them.
void SetSettings(Settings settings);

void SetStorePageUrl(std::string_view value);
void SetStoreReviewUrl(std::string_view value);
void SetDeveloperPageUrl(std::string_view value);
void SetPromotionPageUrl(std::string_view value);
void SetSupportMailAddress(std::string_view value);
void SetAdTestMode(bool enabled);

}  // namespace AppProperty
