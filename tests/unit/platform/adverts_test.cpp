// How the next rewarded video ends: for every provider or for one, and the text forms of the
// command line and the automation driver.
#include "platform/adverts.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NextVideo : public ::testing::Test {
protected:
    // The chosen outcomes are static and outlast a test, so they are cleared here for the next
    // one.
    void TearDown() override { Adverts::SetNextVideoOutcome(std::nullopt); }
};

// An empty provider in a choice stands for every provider. One bad entry refuses the whole text:
// "hintA=none," fails because of its trailing comma, although its first part is valid.
TEST_F(NextVideo, ChoicesParseForEveryProviderOrPerProvider) {
    struct Case {
        const char* text;
        std::vector<VideoOutcomeChoice> choices;  // empty: refused
    };
    const Case kCases[] = {
        {"earned", {{"", VideoOutcome::Earned}}},
        {"closed", {{"", VideoOutcome::ClosedEarly}}},
        {"none", {{"", VideoOutcome::NoneAvailable}}},
        {"hintA=none", {{"hintA", VideoOutcome::NoneAvailable}}},
        {"hintA=none,hintB=closed", {{"hintA", VideoOutcome::NoneAvailable}, {"hintB", VideoOutcome::ClosedEarly}}},
        {"", {}},
        {"maybe", {}},
        {"=none", {}},
        {"hintA=", {}},
        {"hintA=later", {}},
        {"hintA=none,", {}},
        {"hint A=none", {}},
        {"hintA none", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseVideoOutcomeChoices(c.text);
        // An empty expected list means the parser must return no value, not an empty list.
        ASSERT_EQ(parsed.has_value(), !c.choices.empty());
        if (!parsed) continue;
        ASSERT_EQ(parsed->size(), c.choices.size());
        for (std::size_t i = 0; i < c.choices.size(); ++i) {
            EXPECT_EQ((*parsed)[i].provider, c.choices[i].provider);
            EXPECT_EQ((*parsed)[i].outcome, c.choices[i].outcome);
        }
    }
}

TEST_F(NextVideo, AProvidersOwnChoiceComesFirstAndIsUsedOnce) {
    // The choice for every provider has to be set first, since setting it drops the choices of
    // single providers.
    Adverts::SetNextVideoOutcome(VideoOutcome::ClosedEarly);
    Adverts::SetNextVideoOutcome("hintA", VideoOutcome::NoneAvailable);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintA"), VideoOutcome::NoneAvailable);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintB"), VideoOutcome::ClosedEarly);
    // Peek leaves a choice in place and Take uses it up. hintB has no choice of its own and takes
    // the shared one, so hintC finds nothing while hintA still has its own.
    EXPECT_EQ(Adverts::TakeNextVideoOutcome("hintB"), VideoOutcome::ClosedEarly);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintC"), std::nullopt) << "the choice for every provider is used once";
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintA"), VideoOutcome::NoneAvailable);
    EXPECT_EQ(Adverts::TakeNextVideoOutcome("hintA"), VideoOutcome::NoneAvailable);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintA"), std::nullopt);
}

TEST_F(NextVideo, AChoiceForEveryProviderDropsTheSingleOnes) {
    Adverts::ApplyVideoOutcomeChoices(*ParseVideoOutcomeChoices("hintA=none,endingB=closed"));
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("endingB"), VideoOutcome::ClosedEarly);
    // Both single choices, none and closed, give way to the shared one.
    Adverts::SetNextVideoOutcome(VideoOutcome::Earned);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("hintA"), VideoOutcome::Earned);
    EXPECT_EQ(Adverts::PeekNextVideoOutcome("endingB"), VideoOutcome::Earned);
}

TEST_F(NextVideo, TheLogOnlyNetworksKeepNoneUntilAnotherChoice) {
    Adverts::Set(nullptr);
    AdvertNetworks& networks = Adverts::Get();
    Adverts::SetNextVideoOutcome("endingA", VideoOutcome::NoneAvailable);
    int closes = 0;
    // Two rounds show that a refused video does not use up the choice of none.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(networks.IsRewardedVideoReady("endingA"));
        EXPECT_FALSE(networks.ShowRewardedVideo("endingA", {nullptr, [&closes] { ++closes; }}));
    }
    // endingB has no choice, so its video is shown and closes within the call. The count of 1 also
    // proves that the two refused videos never ran their close callback.
    EXPECT_TRUE(networks.ShowRewardedVideo("endingB", {nullptr, [&closes] { ++closes; }}));
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace engine
