// Transfers over file:// addresses, which libcurl serves through the same multi interface as HTTP.
// HTTP itself (status lines, server errors) is covered by tests/integration/boot.
#include "platform/http_transfer.h"

#include <gtest/gtest.h>

#include "platform/curl_on_demand.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "unit/platform/zip_writer_test_util.h"

namespace QX2 {
namespace {

// The session is declared after the folder, so it is destroyed first, while the files it may still
// be reading exist.
class HttpTransferTest : public ::testing::Test {
protected:
    // Performs until the transfer is done; false when it never finished.
    bool Finish(const HttpTransfer& transfer) {
        // The bound of 1000 rounds turns a transfer that never ends into a failed check instead of
        // a hung test run.
        for (int i = 0; i < 1000 && !transfer.IsDone(); ++i) session.Perform();
        return transfer.IsDone();
    }
    std::string FileUrl(const std::string& relative) { return "file://" + folder.Path() + "/" + relative; }

    test_util::TempFolder folder;
    HttpSession session;
};

// The transfer library is opened by the first session: when it is missing, one line names it and
// every transfer fails at once with a reason; with it back, the next session works.
TEST(HttpTransferLibrary, AMissingLibraryIsNamedInTheLogAndTransfersFail) {
    test_util::TempFolder folder;
    ASSERT_TRUE(test_util::WriteBytes(folder.File("a.txt"), test_util::Bytes("hello")));
    const std::string url = "file://" + folder.Path() + "/a.txt";
    // This must come before the session is built: the log line is expected as soon as the
    // constructor has returned.
    UseTransferLibraryForTests("libkuroha-no-such-transfer-library.so.4");
    {
        engine::LogCapture log;
        HttpSession session;
        EXPECT_TRUE(log.Contains("Http: the transfer library libkuroha-no-such-transfer-library.so.4 could not be loaded"))
            << log.Joined();
        // Start still hands out a transfer object when there is no library. It has already failed,
        // so the caller needs no null check and no Perform to learn the reason.
        std::shared_ptr<HttpTransfer> transfer = session.Start({url});
        EXPECT_TRUE(transfer->Failed());
        EXPECT_EQ(transfer->ErrorText(), "libcurl is not available");
    }
    // The override belongs to no session and would outlive the block above, so the usual library
    // is put back for this session and for later tests.
    UseTransferLibraryForTests(nullptr);
    HttpSession session;
    std::shared_ptr<HttpTransfer> transfer = session.Start({url});
    for (int i = 0; i < 1000 && !transfer->IsDone(); ++i) session.Perform();
    EXPECT_EQ(transfer->GetState(), HttpTransfer::State::Succeeded);
    EXPECT_EQ(transfer->Body(), "hello");
}

TEST_F(HttpTransferTest, NothingMovesUntilPerform) {
    ASSERT_TRUE(test_util::WriteBytes(folder.File("a.txt"), test_util::Bytes("hello")));
    std::shared_ptr<HttpTransfer> transfer = session.Start({FileUrl("a.txt")});
    // Start only puts the transfer among the running ones. Even a local file of five bytes is not
    // read before Perform, so the state here does not depend on timing.
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_EQ(session.RunningCount(), 1u);
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_EQ(transfer->GetState(), HttpTransfer::State::Succeeded);
    EXPECT_EQ(transfer->Body(), "hello");
    EXPECT_EQ(transfer->DownloadedBytes(), 5u);
    EXPECT_EQ(session.RunningCount(), 0u);
}

TEST_F(HttpTransferTest, BodyCanGoToAFile) {
    ASSERT_TRUE(test_util::WriteBytes(folder.File("pkg"), test_util::Bytes("package bytes")));
    HttpRequestDef def{FileUrl("pkg")};
    // With a body file set, the bytes go to that file alone and Body() stays empty, so a large
    // package need not fit in memory.
    def.bodyFile = folder.File("copy/pkg.part");
    std::shared_ptr<HttpTransfer> transfer = session.Start(def);
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_FALSE(transfer->Failed());
    EXPECT_EQ(engine::ReadFile(def.bodyFile), "package bytes");
    EXPECT_TRUE(transfer->Body().empty());
}

TEST_F(HttpTransferTest, HeadAsksOnlyForTheLength) {
    ASSERT_TRUE(test_util::WriteBytes(folder.File("big"), std::vector<std::uint8_t>(12345, 7)));
    HttpRequestDef def{FileUrl("big")};
    def.method = HttpMethod::Head;
    std::shared_ptr<HttpTransfer> transfer = session.Start(def);
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_FALSE(transfer->Failed()) << transfer->ErrorText();
    // The length is known although no body byte was fetched: 12345 announced, 0 downloaded.
    EXPECT_EQ(transfer->ContentLength(), 12345u);
    EXPECT_EQ(transfer->DownloadedBytes(), 0u);
    EXPECT_TRUE(transfer->Header("content-length"));  // names compare without regard to case
}

TEST_F(HttpTransferTest, FailuresSayWhy) {
    struct Case {
        const char* name;
        HttpRequestDef def;
    };
    // The fields are the address, the method and the body file, in that order.
    const Case kCases[] = {
        {"missing file", {FileUrl("missing")}},
        {"protocol not allowed", {"ftp://127.0.0.1/x"}},
        {"not an address", {"::::"}},
        {"body file that cannot be made", {FileUrl("missing"), HttpMethod::Get, folder.Path() + "/no/such/folder/f"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<HttpTransfer> transfer = session.Start(c.def);
        // Finish accepts both kinds of failure, at once in Start or later during Perform; what
        // matters is that the transfer ends, counts as failed and carries a text.
        ASSERT_TRUE(Finish(*transfer));
        EXPECT_TRUE(transfer->Failed());
        EXPECT_FALSE(transfer->ErrorText().empty());
    }
}

TEST_F(HttpTransferTest, ABodyLargerThanTheMemoryLimitFails) {
    // One byte over the limit is enough. The limit concerns bodies kept in memory, and no body
    // file is set here.
    ASSERT_TRUE(test_util::WriteBytes(folder.File("huge"), std::vector<std::uint8_t>(HttpTransfer::kMaxMemoryBodyBytes + 1, 1)));
    std::shared_ptr<HttpTransfer> transfer = session.Start({FileUrl("huge")});
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_TRUE(transfer->Failed());
    EXPECT_NE(transfer->ErrorText().find("larger than"), std::string::npos) << transfer->ErrorText();
}

TEST_F(HttpTransferTest, DroppingATransferCancelsIt) {
    ASSERT_TRUE(test_util::WriteBytes(folder.File("a.txt"), test_util::Bytes("hello")));
    std::shared_ptr<HttpTransfer> transfer = session.Start({FileUrl("a.txt")});
    // This is the caller's only reference. The running count drops to 0 without a Perform in
    // between, so cancelling happens on release and not in the next round.
    transfer.reset();
    EXPECT_EQ(session.RunningCount(), 0u);
    session.Perform();  // nothing left to touch the dropped transfer
}

}  // namespace
}  // namespace QX2
