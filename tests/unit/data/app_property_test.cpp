/*
 * Checks the fixed keys and counts, and the settings filled in at start-up. The settings and the
 * advert test mode are static, so the settings test clears them at both ends to stay independent
 * of test order.
 */
#include "data/app_property.h"

#include <gtest/gtest.h>

namespace {

TEST(AppProperty, ConstantsHoldTheGamesKeysAndCounts) {
    EXPECT_EQ(AppProperty::Define::SAVE_FILE_NAME7, "SKUROHA");
    EXPECT_EQ(AppProperty::Define::MAX_COUNT_FOR_LOGS, 50);
    // The Home boot tests read and reset a preference under this same text, so the two have to
    // change together.
    EXPECT_EQ(AppProperty::Define::COUNT_FOR_INTER_AD_SHOW, "CFIAS");
    EXPECT_EQ(AppProperty::Define::AD_COUNT_FOR_WATCH_ENDING, 3);
    EXPECT_EQ(AppProperty::Define::REVIEW_COUNT_FOR_ANDROID, 3);
    EXPECT_EQ(AppProperty::Define::KEY_FOR_RECOVER_DATETIME, "REC_DTTM");
    // The review prompt and the ending advert share one counter.
    EXPECT_EQ(AppProperty::Define::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, "WED_CNT");
    // Because both names lead to one stored counter, a write through either key changes what the
    // other reads.
    EXPECT_EQ(AppProperty::Define::KEY_FOR_REVIEW_COUNT_FOR_ANDROID,
              AppProperty::Define::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING);
}

TEST(AppProperty, SettingsStartEmptyAndTakeStartUpValues) {
    AppProperty::SetSettings({});
    AppProperty::SetAdTestMode(false);
    EXPECT_TRUE(AppProperty::GetSettings().storePageUrl.empty());
    EXPECT_TRUE(AppProperty::GetSettings().supportMailAddress.empty());
    EXPECT_TRUE(AppProperty::GetSettings().rewardedVideoBUnitId.empty());
    EXPECT_FALSE(AppProperty::Define::adTestMode);

    AppProperty::SetStorePageUrl("https://store.example/app");
    AppProperty::SetSupportMailAddress("support@example.com");
    AppProperty::SetAdTestMode(true);
    EXPECT_EQ(AppProperty::GetSettings().storePageUrl, "https://store.example/app");
    EXPECT_EQ(AppProperty::GetSettings().supportMailAddress, "support@example.com");
    EXPECT_TRUE(AppProperty::Define::adTestMode);

    // SetSettings replaces the whole set instead of merging it: a field left empty here, such as
    // the store page address, loses the value set above.
    AppProperty::Settings all;
    all.bannerTopUnitId = "top";
    AppProperty::SetSettings(all);
    EXPECT_EQ(AppProperty::GetSettings().bannerTopUnitId, "top");
    EXPECT_TRUE(AppProperty::GetSettings().storePageUrl.empty());

    AppProperty::SetSettings({});
    AppProperty::SetAdTestMode(false);
}

}  // namespace
