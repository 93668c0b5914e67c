// The advert rules: banners per view, the full-screen advert's countdown, and the shared cycle of
// three behind the ending replay's video and the review question.
#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "shell/ad_placements.h"

namespace {

using kuroha::AdViewState;
using kuroha::BannerDecision;

TEST(Banners, FollowTheViewInFront) {
    auto make = [](auto set) {
        AdViewState state;
        set(state);
        return kuroha::DecideBanners(state);
    };
    const struct {
        BannerDecision decision;
        bool change, top, bottom, rectangle;
    } cases[] = {
        {make([](AdViewState&) {}), true, true, true, false},                                      // play view
        {make([](AdViewState& s) { s.titleShown = true; }), true, true, false, false},             // title
        {make([](AdViewState& s) { s.hintShown = true; }), true, false, true, false},              // hints
        {make([](AdViewState& s) { s.menuShown = true; }), true, false, false, true},              // menu page
        {make([](AdViewState& s) { s.menuShown = s.logPageActive = true; }), true, false, false, false},
        {make([](AdViewState& s) { s.storyOrEndingShown = s.titleShown = true; }), true, false, false, false},
        {make([](AdViewState& s) { s.allViewsExist = false; }), false, false, false, false},     // a view missing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.decision.change, c.change);
        EXPECT_EQ(c.decision.top, c.top);
        EXPECT_EQ(c.decision.bottom, c.bottom);
        EXPECT_EQ(c.decision.rectangle, c.rectangle);
    }
    AdViewState debug;
    debug.debugMode = true;
    EXPECT_TRUE(kuroha::DecideBanners(debug).areasOff);
}

TEST(InterstitialCountdown, IdleUntilArmedThenFiresOnceAfterOneSecond) {
    kuroha::InterstitialCountdown countdown;
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(countdown.Step(1.0f / 60.0f));
    countdown.Arm();
    int fired = 0;
    int frameOfFire = -1;
    for (int i = 0; i < 180; ++i) {
        if (countdown.Step(1.0f / 60.0f)) {
            ++fired;
            frameOfFire = i;
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(frameOfFire, 59);  // the 60th frame: one second
    EXPECT_FLOAT_EQ(countdown.timeForDisplayInterAd, 1.0f);
}

TEST(SharedAdCycle, AdvancesZeroOneTwoAndBack) {
    engine::Prefs prefs;
    const int expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int n : expected) EXPECT_EQ(kuroha::AdvanceSharedAdCycle(prefs), n);
    EXPECT_EQ(prefs.GetInt("WED_CNT"), 1);
    prefs.SetInt("WED_CNT", 7);  // out of the cycle: the next step goes back to 0
    EXPECT_EQ(kuroha::AdvanceSharedAdCycle(prefs), 7);
    EXPECT_EQ(prefs.GetInt("WED_CNT"), 0);
}

}  // namespace
