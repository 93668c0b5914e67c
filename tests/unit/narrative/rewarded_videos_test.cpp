// The rewarded-video providers of the hint list and the ending replay: their order of preference,
// the reward rule (the reward must come before the close) and their preparation after each close.
#include "narrative/rewarded_videos.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/app_property.h"
#include "platform/adverts.h"

namespace {

using engine::RewardedVideoKind;

// Networks whose providers are ready or not one by one, and whose videos end when the test says.
class ScriptedNetworks final : public engine::AdvertNetworks {
public:
    // Names found here answer "not ready"; an empty set makes the whole list of providers ready.
    std::set<std::string> unready;
    // Prepare, release and show are logged in call order. Readiness questions are left out, so a
    // test can compare the whole list without counting how often the chain asks.
    std::vector<std::string> calls;
    // Holds the latest setup per provider; a later prepare of the same name overwrites it.
    std::map<std::string, engine::RewardedVideoSetup> setups;
    // Close() leaves this name standing, so a test that runs several cases clears it before the
    // next Show.
    std::string showing;
    engine::RewardedVideoListener listener;

    void SetBannerVisible(engine::BannerPlace, bool) override {}
    bool IsBannerVisible(engine::BannerPlace) const override { return false; }
    bool ShowInterstitial() override { return false; }
    void PrepareRewardedVideo(std::string_view provider, const engine::RewardedVideoSetup& setup) override {
        calls.push_back("prepare " + std::string(provider));
        setups[std::string(provider)] = setup;
    }
    void ReleaseRewardedVideo(std::string_view provider) override { calls.push_back("release " + std::string(provider)); }
    bool IsRewardedVideoReady(std::string_view provider) override { return !unready.count(std::string(provider)); }
    // Accepts the video and keeps its listener, so the video stays open until the test calls
    // Close(). A second show replaces the listener of the first.
    bool ShowRewardedVideo(std::string_view provider, engine::RewardedVideoListener l) override {
        calls.push_back("show " + std::string(provider));
        showing = provider;
        listener = std::move(l);
        return true;
    }
    // Leaves the listener in place, because a close is still expected after a reward. Once Close()
    // has emptied the listener, a reward reaches nobody.
    void Reward(engine::VideoReward reward = {}) {
        if (listener.onRewarded) listener.onRewarded(reward);
    }
    void Close() {
        // The listener is moved out and the member emptied before the callback runs. A callback
        // that starts another video stores a new listener, which clearing afterwards would wipe
        // out. It also makes a second Close() do nothing.
        engine::RewardedVideoListener l = std::move(listener);
        listener = {};
        if (l.onClosed) l.onClosed();
    }
};

class RewardedVideos : public ::testing::Test {
protected:
    void SetUp() override {
        auto networks = std::make_unique<ScriptedNetworks>();
        // The raw pointer is taken before ownership moves to Adverts. It may be used just as long
        // as these networks stay installed.
        net = networks.get();
        engine::Adverts::Set(std::move(networks));
    }
    void TearDown() override {
        engine::Adverts::Set(nullptr);
        // The settings are static and would otherwise carry over into the next test.
        AppProperty::SetSettings({});
    }
    ScriptedNetworks* net = nullptr;
};

TEST_F(RewardedVideos, TheFirstReadyProviderInOrderShowsTheVideo) {
    struct Case {
        std::set<std::string> unready;
        const char* shown;  // nullptr: nothing can be shown
    };
    // The order decides, not the number of ready providers: with hintB unready hintA still plays,
    // and with hintA and hintC unready the choice falls to hintB.
    const Case kHints[] = {
        {{}, "hintA"},
        {{"hintA"}, "hintB"},
        {{"hintA", "hintB"}, "hintC"},
        {{"hintB"}, "hintA"},
        {{"hintA", "hintC"}, "hintB"},
        {{"hintA", "hintB", "hintC"}, nullptr},
    };
    for (const Case& c : kHints) {
        SCOPED_TRACE(c.shown ? c.shown : "none");
        // A new chain per case, since the video of the previous case was not closed and its chain
        // would still count as playing.
        kuroha::RewardedVideoChain chain(kuroha::HintVideoProviders());
        net->unready = c.unready;
        net->showing.clear();
        EXPECT_EQ(chain.Show([] {}), c.shown != nullptr);
        EXPECT_EQ(net->showing, c.shown ? c.shown : "");
        EXPECT_EQ(chain.Playing(), c.shown ? c.shown : "");
    }
    const Case kEndings[] = {{{}, "endingA"}, {{"endingA"}, "endingB"}, {{"endingA", "endingB"}, nullptr}};
    for (const Case& c : kEndings) {
        SCOPED_TRACE(c.shown ? c.shown : "none");
        kuroha::RewardedVideoChain chain(kuroha::EndingVideoProviders());
        net->unready = c.unready;
        net->showing.clear();
        EXPECT_EQ(chain.Show([] {}), c.shown != nullptr);
        EXPECT_EQ(net->showing, c.shown ? c.shown : "");
    }
}

TEST_F(RewardedVideos, OnlyARewardBeforeTheCloseGrants) {
    struct Case {
        const char* name;
        std::vector<char> events;  // 'r' reward, 's' reward marked skipped, 'c' close
        bool granted;
        bool rewarded;
    };
    const Case kCases[] = {
        {"watched to the end", {'r', 'c'}, true, true},
        {"closed early", {'c'}, false, false},
        {"reward after the close", {'c', 'r'}, false, false},
        {"finished with a skipped mark", {'s', 'c'}, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Blocking hintA moves the video to hintB, so the reward rule is tried on more than the
        // first provider. Blocking hintB must change nothing, as hintA comes before it.
        for (const char* blocked : {"", "hintA", "hintB"}) {
            SCOPED_TRACE(blocked);
            kuroha::RewardedVideoChain chain(kuroha::HintVideoProviders());
            net->unready = {blocked};
            int granted = 0;
            ASSERT_TRUE(chain.Show([&granted] { ++granted; }));
            for (char e : c.events) {
                if (e == 'c') {
                    net->Close();
                } else {
                    // The third field is the skipped mark. The 's' row expects a grant all the
                    // same, so the chain must go by the reward call itself and not by this mark.
                    net->Reward({"coin", 5, e == 's'});
                }
            }
            // A count rather than a flag, so a callback that ran twice for one video would fail
            // here.
            EXPECT_EQ(granted, c.granted ? 1 : 0);
            EXPECT_EQ(chain.Rewarded(), c.rewarded);
            EXPECT_TRUE(chain.Playing().empty());
        }
    }
}

TEST_F(RewardedVideos, ANewVideoStartsWithoutTheLastOnesReward) {
    kuroha::RewardedVideoChain chain(kuroha::HintVideoProviders());
    int granted = 0;
    ASSERT_TRUE(chain.Show([&granted] { ++granted; }));
    net->Reward();
    net->Close();
    // The same chain is used again: the first video brought granted to 1, and the new Show has to
    // drop the remembered reward. Otherwise the close without a reward below would raise the count
    // to 2.
    ASSERT_TRUE(chain.Show([&granted] { ++granted; }));
    EXPECT_FALSE(chain.Rewarded());
    net->Close();
    EXPECT_EQ(granted, 1);
}

TEST_F(RewardedVideos, ProvidersArePreparedWithTheirSettingsAndAgainAfterEachClose) {
    AppProperty::Settings settings;
    settings.hintVideoAMediaId = "media-1";
    settings.hintVideoBSpotId = "spot-2";
    settings.hintVideoBKey = "key-2";
    settings.hintVideoCUnitId = "unit-3";
    // Must come before the provider list is built, because the list carries the ids and keys
    // inside its setups.
    AppProperty::SetSettings(settings);
    kuroha::RewardedVideoChain chain(kuroha::HintVideoProviders());
    chain.Prepare(true);
    EXPECT_EQ(net->calls, (std::vector<std::string>{"prepare hintA", "prepare hintB", "prepare hintC"}));
    EXPECT_EQ(net->setups["hintA"].kind, RewardedVideoKind::MediaStarted);
    EXPECT_EQ(net->setups["hintA"].id, "media-1");
    EXPECT_TRUE(net->setups["hintA"].testMode) << "the media-started kind goes into test mode first";
    EXPECT_EQ(net->setups["hintB"].kind, RewardedVideoKind::SpotAndKey);
    EXPECT_EQ(net->setups["hintB"].id, "spot-2");
    EXPECT_EQ(net->setups["hintB"].key, "key-2");
    EXPECT_FALSE(net->setups["hintB"].testMode);
    EXPECT_EQ(net->setups["hintC"].kind, RewardedVideoKind::AdUnit);
    EXPECT_EQ(net->setups["hintC"].id, "unit-3");

    // After each close: started or loaded again; the ad unit is made anew (released first).
    const struct {
        std::set<std::string> unready;
        std::vector<std::string> after;
    } kCloses[] = {
        {{}, {"show hintA", "prepare hintA"}},
        {{"hintA"}, {"show hintB", "prepare hintB"}},
        {{"hintA", "hintB"}, {"show hintC", "release hintC", "prepare hintC"}},
    };
    // One chain serves all three rows, so each close must leave it ready for another Show. The log
    // is emptied first and then holds just that round: with hintA and hintB unready it reads show,
    // release, prepare, all for hintC.
    for (const auto& c : kCloses) {
        net->calls.clear();
        net->unready = c.unready;
        ASSERT_TRUE(chain.Show([] {}));
        net->Close();
        EXPECT_EQ(net->calls, c.after);
    }
}

TEST_F(RewardedVideos, EndingProvidersTakeTheEndingSettings) {
    AppProperty::Settings settings;
    settings.rewardedVideoASpotId = "spot-A";
    settings.rewardedVideoAKey = "key-A";
    settings.rewardedVideoBUnitId = "unit-B";
    // A different value in the hint setting, so an ending provider that read the wrong field would
    // show "hint-spot" instead of "spot-A".
    settings.hintVideoBSpotId = "hint-spot";
    AppProperty::SetSettings(settings);
    const std::vector<kuroha::RewardedProvider> providers = kuroha::EndingVideoProviders();
    ASSERT_EQ(providers.size(), 2u);
    EXPECT_EQ(providers[0].name, "endingA");
    EXPECT_EQ(providers[0].setup.kind, RewardedVideoKind::SpotAndKey);
    EXPECT_EQ(providers[0].setup.id, "spot-A");
    EXPECT_EQ(providers[0].setup.key, "key-A");
    EXPECT_EQ(providers[1].name, "endingB");
    EXPECT_EQ(providers[1].setup.kind, RewardedVideoKind::AdUnit);
    EXPECT_EQ(providers[1].setup.id, "unit-B");
}

TEST_F(RewardedVideos, NothingIsGrantedAfterTheControllerLetsGo) {
    // Declared outside the block because the callback refers to it, and the late close comes after
    // the chain has been destroyed.
    int granted = 0;
    {
        kuroha::RewardedVideoChain chain(kuroha::EndingVideoProviders());
        chain.Prepare(false);
        ASSERT_TRUE(chain.Show([&granted] { ++granted; }));
        net->Reward();
        // The reward has already arrived, yet nothing may be granted: the grant waits for the
        // close, and Release() cuts the chain off before that. Afterwards Show() must refuse with
        // false.
        chain.Release();
        EXPECT_NE(std::find(net->calls.begin(), net->calls.end(), "release endingA"), net->calls.end());
        EXPECT_NE(std::find(net->calls.begin(), net->calls.end(), "release endingB"), net->calls.end());
        EXPECT_FALSE(chain.Show([&granted] { ++granted; }));
    }
    net->Close();  // the network's late notice, after the chain is gone
    EXPECT_EQ(granted, 0);
}

TEST_F(RewardedVideos, TheLogOnlyNetworksFollowTheChoicesPerProvider) {
    // Replaces the scripted networks with the log-only ones, so net must not be used in the rest
    // of this test.
    engine::Adverts::Set(nullptr);
    engine::Adverts::ClearCalls();
    kuroha::RewardedVideoChain chain(kuroha::HintVideoProviders());
    engine::Adverts::SetNextVideoOutcome("hintA", engine::VideoOutcome::NoneAvailable);
    int granted = 0;
    ASSERT_TRUE(chain.Show([&granted] { ++granted; }));
    // No close is sent by hand: these networks play the video through to its reward and close
    // within Show(), so the count is already 1.
    EXPECT_EQ(granted, 1);
    bool sawB = false;
    for (const engine::AdvertCall& call : engine::Adverts::Calls()) sawB = sawB || call.what == "video hintB earned";
    EXPECT_TRUE(sawB);
    // The outcome choices are static too, and TearDown resets just the networks and the settings.
    engine::Adverts::SetNextVideoOutcome(std::nullopt);
}

}  // namespace
