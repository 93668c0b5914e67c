// The limits of a download over real HTTP, against the loopback package server: a body that is
// larger than its limit (announced so, or sent without a length) and a server that drips or stops
// are cut off, and nothing past the limit reaches the disk.
#include <chrono>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/http_transfer.h"
#include "integration/boot/loopback_server.h"
#include "unit/boot/boot_test_util.h"

namespace QX2 {
namespace {

class HttpLimitsTest : public boot_test::LoopbackServerSuite<> {
protected:
    // Serves bytes under name and answers its address.
    std::string Serve(const std::string& name, std::size_t bytes) {
        EXPECT_TRUE(test_util::WriteBytes(Root() + "/" + name, std::vector<std::uint8_t>(bytes, 'k')));
        return Server().BaseUrl() + name;
    }

    // Performs until done.
    bool Finish(const HttpTransfer& transfer) {
        return StepUntil([&] { session.Perform(); }, [&] { return transfer.IsDone(); });
    }

    std::uintmax_t SizeOnDisk(const std::string& path) const {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        return ec ? 0 : size;
    }

    test_util::TempFolder folder;
    HttpSession session;
};

TEST_F(HttpLimitsTest, ABodyLargerThanItsLimitIsCutOffAtTheLimit) {
    struct Case {
        const char* name;
        std::string file;
        std::size_t bytes;
        const char* error;
    };
    const Case kCases[] = {
        // Announced as 1.5 GB: refused before a byte is written.
        {"announced larger than the limit", "huge_pkg", 4096, "the response announces more than 65536 bytes, the most it may be"},
        // No length announced: the body is cut where it passes the limit.
        {"sent without a length", "unsized_pkg", 200 * 1024, "the response is larger than 65536 bytes, the most it may be"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HttpRequestDef def{Serve(c.file, c.bytes)};
        def.bodyFile = folder.File(std::string(c.file) + ".part1");
        def.maxBodyBytes = 64 * 1024;
        std::shared_ptr<HttpTransfer> transfer = session.Start(def);
        ASSERT_TRUE(Finish(*transfer));
        EXPECT_TRUE(transfer->Failed());
        EXPECT_EQ(transfer->ErrorText(), c.error);
        EXPECT_LE(transfer->DownloadedBytes(), def.maxBodyBytes);
        EXPECT_LE(SizeOnDisk(def.bodyFile), def.maxBodyBytes);
    }
    // The same body within the limit arrives whole.
    HttpRequestDef def{Serve("unsized_small", 1000)};
    def.maxBodyBytes = 64 * 1024;
    std::shared_ptr<HttpTransfer> transfer = session.Start(def);
    ASSERT_TRUE(Finish(*transfer));
    EXPECT_FALSE(transfer->Failed()) << transfer->ErrorText();
    EXPECT_EQ(transfer->Body().size(), 1000u);
}

// A server that sends a byte every 0.4 s keeps any per-byte timer alive; it is cut off by the
// stall limit (too few bytes a second) or by the total limit, whichever comes first.
TEST_F(HttpLimitsTest, AServerThatDripsIsCutOffByTheStallOrTheTotalLimit) {
    struct Case {
        const char* name;
        long stallSeconds;
        long totalSeconds;
        const char* error;
    };
    const Case kCases[] = {
        {"stall", 1, 60, "the transfer stalled: less than 512 bytes a second for 1 s"},
        {"total", 60, 2, "the transfer took longer than 2 s, the most it may take"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HttpRequestDef def{Serve("drip_pkg", 200)};
        def.bodyFile = folder.File("drip.part1");
        def.stallTimeoutSeconds = c.stallSeconds;
        def.totalTimeoutSeconds = c.totalSeconds;
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<HttpTransfer> transfer = session.Start(def);
        ASSERT_TRUE(Finish(*transfer));
        EXPECT_TRUE(transfer->Failed());
        EXPECT_EQ(transfer->ErrorText(), c.error);
        // A guard against a hang, not a measurement: the whole drip would take 80 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
}

}  // namespace
}  // namespace QX2
