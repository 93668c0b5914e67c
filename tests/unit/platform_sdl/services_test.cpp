// The platform services seam (src/platform/services.h) and its recording implementation.
#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {
namespace {

TEST(Services, RecordingServicesKeepEveryCallInOrder) {
    RecordingServices services;
    EXPECT_TRUE(services.OpenUrl("https://example.com/app"));
    EXPECT_TRUE(services.OpenMail("mailto:support@example.com?subject=Report"));
    EXPECT_TRUE(services.Share("I escaped!"));
    services.Quit();
    // An ASSERT, not an EXPECT: with fewer than four calls the indexing below would read past the
    // end.
    ASSERT_EQ(services.Calls().size(), 4u);
    EXPECT_EQ(services.Calls()[0].kind, ServiceCallKind::OpenUrl);
    EXPECT_EQ(services.Calls()[1].text, "mailto:support@example.com?subject=Report");
    EXPECT_EQ(services.Calls()[2].kind, ServiceCallKind::Share);
    EXPECT_EQ(services.Calls()[3].kind, ServiceCallKind::Quit);
}

TEST(Services, MailNeedsAMailtoAddressAndRefusalIsReported) {
    RecordingServices services;
    // OpenMail turns down a web address by its scheme, before SetRefuse has any part in it; the
    // next call is refused by the switch alone.
    EXPECT_FALSE(services.OpenMail("https://example.com"));
    services.SetRefuse(true);
    EXPECT_FALSE(services.OpenUrl("https://example.com"));
    EXPECT_EQ(services.Calls().size(), 2u) << "refused calls are still recorded";
    // The scheme matches in either case but must be whole, so "mail:" fails.
    EXPECT_TRUE(IsMailtoUrl("MAILTO:a@b"));
    EXPECT_FALSE(IsMailtoUrl("mail:a@b"));
}

TEST(Services, InstalledServicesAnswerUntilTheLogOnlyOnesComeBack) {
    auto recording = std::make_unique<RecordingServices>();
    // Ownership moves into Services on the next line, so raw is read only while the recording is
    // still installed, before Set(nullptr).
    RecordingServices* raw = recording.get();
    Services::Set(std::move(recording));
    Services::Get().Share("hello");
    EXPECT_EQ(raw->Calls().size(), 1u);

    Services::Set(nullptr);
    // The capture has to exist before the call whose log line it is asked about.
    LogCapture log;
    EXPECT_FALSE(Services::Get().OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("Services: [url] set; no system handler to open it")) << log.Joined();
    EXPECT_FALSE(log.Contains("example.com"));  // an address from the settings never reaches the log
}

TEST(Services, QuitOfTheLogOnlyServicesAsksTheEngineToStop) {
    Services::Set(nullptr);
    // Quit is handed no engine, so one must exist by then to take the request.
    Engine engine;
    Services::Get().Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace engine
