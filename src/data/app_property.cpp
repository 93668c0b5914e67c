/*
 * Keeps the app's settings in one process-wide object, which GetSettings exposes read-only and the
 * setters change in place.
 */
#include "data/app_property.h"

#include <utility>

namespace AppProperty {
namespace {

Settings& CurrentSettings() {
    // Built on first use, so it exists even for a call made during static initialisation.
    static Settings settings;
    return settings;
}

}  // namespace

const Settings& GetSettings() {
    return CurrentSettings();
}

void SetSettings(Settings settings) {
    // Overwrites every field, so single setters must be called after this to have a lasting
    // effect.
    CurrentSettings() = std::move(settings);
}

void SetStorePageUrl(std::string_view value) {
    CurrentSettings().storePageUrl = value;
}

void SetStoreReviewUrl(std::string_view value) {
    CurrentSettings().storeReviewUrl = value;
}

void SetDeveloperPageUrl(std::string_view value) {
    CurrentSettings().developerPageUrl = value;
}

void SetPromotionPageUrl(std::string_view value) {
    CurrentSettings().promotionPageUrl = value;
}

void SetSupportMailAddress(std::string_view value) {
    CurrentSettings().supportMailAddress = value;
}

void SetAdTestMode(bool enabled) {
    // This flag lives outside Settings, so SetSettings leaves it alone.
    Define::adTestMode = enabled;
}

}  // namespace AppProperty
