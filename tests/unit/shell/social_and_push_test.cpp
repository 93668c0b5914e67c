// RankingUtility and the push registration over the services seam: what reaches the platform,
// the default completions' log lines, the settings they read, and that no credential or id is
// ever written to the log.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/app_property.h"
#include "platform/log.h"
#include "platform/services.h"
#include "shell/push_registration_component.h"
#include "shell/ranking_utility.h"

namespace {

using engine::ServiceCallKind;

// Puts a recorder in place of the platform for each test and takes it and the app settings away
// afterwards, as both are shared by the whole process.
class SocialAndPush : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<engine::RecordingServices>();
        // The pointer is taken before the move empties services. Services owns the recorder from
        // then on, so recording is only good while it stays installed.
        recording = services.get();
        engine::Services::Set(std::move(services));
    }
    void TearDown() override {
        engine::Services::Set(nullptr);
        AppProperty::SetSettings({});
    }
    engine::RecordingServices* recording = nullptr;
};

TEST_F(SocialAndPush, RankingCallsReachTheSocialServiceAndLogTheirDefaultOutcome) {
    struct Case {
        const char* name;
        void (*call)();
        const char* recorded;
        const char* success;  // nullptr: no completion
        const char* failure;
    };
    // The score of 9,000,000,000 is above the 32-bit limit of 2,147,483,647, so it arrives whole
    // only if it is carried in 64 bits all the way.
    const Case kCases[] = {
        {"auth", [] { kuroha::RankingUtility::Auth(); }, "auth", "Rankings: signed in", "Rankings: sign-in failed"},
        {"leaderboard", [] { kuroha::RankingUtility::ShowLeaderboardUI(); }, "leaderboards", nullptr, nullptr},
        {"score", [] { kuroha::RankingUtility::ReportScore("board-1", 9000000000LL); }, "score board-1 9000000000",
         "Rankings: score sent", "Rankings: the score could not be sent"},
        {"achievements", [] { kuroha::RankingUtility::ShowAchievementsUI(); }, "achievements", nullptr, nullptr},
        {"progress", [] { kuroha::RankingUtility::ReportProgress("ach-7", 62.5f); }, "progress ach-7 62.5", "Rankings: progress sent",
         "Rankings: the progress could not be sent"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each call runs accepted and then refused. The call is recorded both times; only the log
        // line differs, and the line of the other outcome must be absent.
        for (bool refuse : {false, true}) {
            // Calls of the pass before would break the count of one and the index 0 below.
            recording->Clear();
            recording->SetRefuse(refuse);
            engine::LogCapture log;
            c.call();
            ASSERT_EQ(recording->Calls().size(), 1u);
            EXPECT_EQ(recording->Calls()[0].kind, ServiceCallKind::Social);
            EXPECT_EQ(recording->Calls()[0].text, c.recorded);
            if (c.success) {
                EXPECT_EQ(log.Contains(c.success), !refuse) << log.Joined();
                EXPECT_EQ(log.Contains(c.failure), refuse) << log.Joined();
            }
        }
    }
}

TEST_F(SocialAndPush, ACallersCompletionReplacesTheDefaultOne) {
    engine::LogCapture log;
    std::vector<bool> outcomes;
    // The recorder answers during the call itself: the outcomes are complete when the checks below
    // run, and the captured vector is still alive.
    kuroha::RankingUtility::Auth([&outcomes](bool ok) { outcomes.push_back(ok); });
    recording->SetRefuse(true);
    kuroha::RankingUtility::ReportScore("b", 1, [&outcomes](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(log.Contains("Rankings: signed in"));
    EXPECT_FALSE(log.Contains("Rankings: the score could not be sent"));
}

// Each field has a value of its own, so one copied into the wrong place shows. The region is left
// out, which lets the default apply.
AppProperty::Settings PushSettings() {
    AppProperty::Settings settings;
    settings.pushAccessKey = "AKIA-SECRET-ACCESS";
    settings.pushSecretKey = "very-secret-key";
    settings.pushAndroidProductionAppId = "and-prod";
    settings.pushAndroidDevelopmentAppId = "and-dev";
    settings.pushIosProductionAppId = "ios-prod";
    settings.pushIosDevelopmentAppId = "ios-dev";
    settings.pushAndroidProjectNumber = "123456";
    return settings;
}

TEST_F(SocialAndPush, PushStartsTheClientWithTheProductionIdsFromTheSettings) {
    AppProperty::SetSettings(PushSettings());
    kuroha::PushRegistrationComponent push;
    push.Start();
    EXPECT_EQ(push.accessKey, "AKIA-SECRET-ACCESS");
    EXPECT_EQ(push.secretKey, "very-secret-key");
    // The development ids are kept by the component, but the client is started with the production
    // ids.
    EXPECT_EQ(push.androidDevelopmentAppId, "and-dev");
    EXPECT_EQ(push.iosDevelopmentAppId, "ios-dev");
    EXPECT_EQ(push.applicationIdAndroid, "and-prod");
    EXPECT_EQ(push.applicationIdIos, "ios-prod");
    EXPECT_EQ(push.region, kuroha::kDefaultPushRegion);
    ASSERT_EQ(recording->Calls().size(), 1u);
    EXPECT_EQ(recording->Calls()[0].kind, ServiceCallKind::Push);
    const engine::PushClientSettings& client = recording->PushSettings();
    EXPECT_EQ(client.accessKey, "AKIA-SECRET-ACCESS");
    EXPECT_EQ(client.secretKey, "very-secret-key");
    EXPECT_EQ(client.applicationIdAndroid, "and-prod");
    EXPECT_EQ(client.applicationIdIos, "ios-prod");
    EXPECT_EQ(client.androidProjectNumber, "123456");
    EXPECT_EQ(client.region, "ap-northeast-1");
    // The recorded text says only whether keys, ids and project number are set; the region is the
    // one value written out.
    EXPECT_EQ(recording->Calls()[0].text,
              "start keys set, android id set, ios id set, project number set, region ap-northeast-1");
    // A region named in the settings replaces the default.
    AppProperty::Settings settings = PushSettings();
    settings.pushServiceRegion = "us-east-1";
    AppProperty::SetSettings(settings);
    kuroha::PushRegistrationComponent other;
    other.Start();
    EXPECT_EQ(recording->PushSettings().region, "us-east-1");
}

TEST_F(SocialAndPush, WithoutSettingsEverythingIsEmptyAndTheClientStillStarts) {
    kuroha::PushRegistrationComponent push;
    push.Start();
    EXPECT_TRUE(push.accessKey.empty());
    EXPECT_TRUE(push.applicationIdAndroid.empty());
    // Start does not refuse empty settings: the client is called once, with the default region.
    ASSERT_EQ(recording->Calls().size(), 1u);
    EXPECT_EQ(recording->Calls()[0].text,
              "start keys empty, android id empty, ios id empty, project number empty, region ap-northeast-1");
}

TEST_F(SocialAndPush, UnregisterDeletesOnlyAKnownEndpoint) {
    kuroha::PushRegistrationComponent push;
    push.Start();
    // Neither of these two calls adds a record here, so the count stays at the one from Start.
    push.RegisterDevice();
    push.CheckForDeviceToken();
    push.UnregisterDevice();
    EXPECT_EQ(recording->Calls().size(), 1u) << "no endpoint is known, so nothing is deleted";
    // The endpoint id is set by hand here; with it known, UnregisterDevice reaches the service.
    push.endpointId = "endpoint-9";
    push.UnregisterDevice();
    ASSERT_EQ(recording->Calls().size(), 2u);
    EXPECT_EQ(recording->Calls()[1].text, "delete endpoint endpoint-9");
}

TEST_F(SocialAndPush, TheDesktopsDefaultsLogWithoutCredentialsOrIds) {
    // The seam's own defaults stand for a system without a social or push service.
    engine::Services::Set(nullptr);
    // The list is kept through Services itself, so earlier calls could otherwise stand among the
    // kinds compared at the end.
    engine::Services::ClearCalls();
    AppProperty::SetSettings(PushSettings());
    engine::LogCapture log;
    kuroha::PushRegistrationComponent push;
    push.Start();
    push.endpointId = "endpoint-secret-9";
    push.UnregisterDevice();
    kuroha::RankingUtility::Auth();
    kuroha::RankingUtility::ReportScore("board-secret", 12);
    kuroha::RankingUtility::ReportProgress("achievement-secret", 50.0f);
    // The defaults answer with a failure, so the failure line is expected for each of the three
    // ranking calls.
    EXPECT_TRUE(log.Contains("Rankings: sign-in failed")) << log.Joined();
    EXPECT_TRUE(log.Contains("Rankings: the score could not be sent"));
    EXPECT_TRUE(log.Contains("Rankings: the progress could not be sent"));
    EXPECT_TRUE(log.Contains("Services: [push] client start keys set"));
    // These are values handed to the calls above; none may show, neither in the push lines nor in
    // the ranking ones.
    for (const char* secret : {"AKIA-SECRET-ACCESS", "very-secret-key", "and-prod", "ios-prod", "123456",
                               "endpoint-secret-9", "board-secret", "achievement-secret"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret << " reached the log: " << log.Joined();
    }
    std::vector<std::string> kinds;
    for (const engine::ServiceCall& call : engine::Services::RecordedCalls()) kinds.push_back(engine::Services::KindName(call.kind));
    // Start and UnregisterDevice give the two push calls, Auth and the two reports the three
    // social ones, in the order called.
    EXPECT_EQ(kinds, (std::vector<std::string>{"push", "push", "social", "social", "social"}));
}

}  // namespace
