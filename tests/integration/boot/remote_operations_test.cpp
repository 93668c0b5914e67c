// The package manager's remote operations over real HTTP, against a package server that the test
// suite starts on the loopback address (package_server.py). Each test serves its files from a
// folder of its own, which is also the manager's sub-directory.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "boot/content_package_manager.h"
#include "boot/package_cache.h"
#include "integration/boot/loopback_server.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "unit/boot/boot_test_util.h"

namespace QX2 {
namespace {

// A package's stored CRC is kept in the prefs under this prefix plus the package name, as decimal
// text; tests read it after a download or plant it beforehand.
constexpr const char* kKeyPrefix = "qx_assetbundleversioncache_";
// Fixed clock value behind the expected time stamps: 2024-05-06 07:08:09 becomes 20240506070809,
// with month, day and time padded to two digits.
const kuroha::LocalDateTime kToday{2024, 5, 6, 7, 8, 9};

// The server and its root folder live for the whole suite, so tests are kept apart by a sub-folder
// named after the running test. A test publishes files there, runs a manager operation while
// stepping engine frames, then checks the callbacks, prefs, registry and the server's request log.
class RemoteOverHttpTest : public boot_test::LoopbackServerSuite<boot_test::BootTest> {
protected:
    void SetUp() override {
        LoopbackServerSuite::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on with a server that never started.
        if (HasFatalFailure()) return;
        // The trailing slash is needed: Served and Path join names straight onto m_sub, and the
        // log filter relies on it to tell a test from another whose name merely begins the same
        // way.
        m_sub = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        std::filesystem::create_directories(Root() + "/" + m_sub);
        kuroha::LocalClock::SetOverride(kToday);
        ContentPackageManager::Initialize(Server().BaseUrl());
        ContentPackageManager::SetSubDirectory(m_sub);
    }

    std::string Served(const std::string& name) const { return Root() + "/" + m_sub + name; }

    // A package of about `bytes` bytes and, unless crc is empty, its manifest.
    std::uint64_t Publish(const std::string& name, std::optional<std::uint32_t> crc, std::size_t bytes = 64) {
        // Publishing a name again overwrites its archive, which is how tests make a new version.
        // An empty crc writes no manifest but also leaves an earlier one in place.
        test_util::ZipWriter zip;
        zip.Add(name + "_note.txt", std::string(bytes, 'k'));
        std::vector<std::uint8_t> archive = zip.Finish();
        EXPECT_TRUE(test_util::WriteBytes(Served(name), archive));
        if (crc) {
            std::string manifest = "ManifestFileVersion: 0\nCRC: " + std::to_string(*crc) + "\nHashes:\n";
            EXPECT_TRUE(test_util::WriteBytes(Served(name + ".manifest"), test_util::Bytes(manifest)));
        }
        // The archive's real size, not the bytes argument, because the zip structure is part of
        // what is downloaded; size checks must compare with this value.
        return archive.size();
    }

    // Steps frames until done; false when the operation never ended.
    template <typename Done>
    bool StepFramesUntil(Done done) {
        // Inherits the bound of StepUntil: at most 20000 frames with a 1 ms sleep after each, so a
        // stuck operation fails after 20 s or more instead of hanging.
        return StepUntil([&] { engine->Step(); }, done);
    }

    // Collects the progress calls in order and stops at the first one that is completed or carries
    // an error. If neither comes, the expectation fails and the calls so far are returned,
    // possibly none, so check for empty before using back().
    std::vector<DownloadProgress> Download(std::vector<std::string> names, bool updateFlag = false) {
        std::vector<DownloadProgress> calls;
        bool ended = false;
        ContentPackageManager::DownloadPackages(std::move(names), true, updateFlag, [&](const DownloadProgress& p) {
            calls.push_back(p);
            ended = p.completed || p.error.has_value();
        });
        EXPECT_TRUE(StepFramesUntil([&] { return ended; }));
        return calls;
    }

    struct SizeAnswer {
        std::uint64_t total = 0;
        std::optional<std::string> error;
        int calls = 0;
    };
    // Query is a template parameter so that both size operations of the manager can be passed by
    // address. Stepping ends once an answer has arrived; calls would exceed 1 only if a second
    // answer came before that same frame ended.
    template <typename Query>
    SizeAnswer AskSize(Query query, std::vector<std::string> names) {
        SizeAnswer answer;
        query(std::move(names), [&](std::uint64_t total, const std::optional<std::string>& error) {
            answer.total = total;
            answer.error = error;
            ++answer.calls;
        });
        EXPECT_TRUE(StepFramesUntil([&] { return answer.calls > 0; }));
        return answer;
    }

    // The request lines the server saw for this test's folder ("GET /<test>/name?t=...").
    std::vector<std::string> Requests() const {
        // The log covers the whole suite, so lines of other tests are filtered out by folder. If
        // the file cannot be opened, the result is simply empty.
        std::vector<std::string> lines;
        std::ifstream in(Root() + "/requests.log");
        for (std::string line; std::getline(in, line);) {
            if (line.find("/" + m_sub) != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
    // Compares whole lines, so a request with a time stamp does not match the same path without
    // one. Tests use this to tell stamped from unstamped requests.
    bool Requested(const std::string& line) const {
        for (const std::string& seen : Requests()) {
            if (seen == line) return true;
        }
        return false;
    }
    // The path as it appears in a request line, whereas Served gives the file's place on disk.
    std::string Path(const std::string& name) const { return "/" + m_sub + name; }

    std::string m_sub;
};

TEST_F(RemoteOverHttpTest, DownloadReportsProgressOverManyFramesThenCompletes) {
    // The CRC 3735928559 is above 2147483647, the largest signed 32-bit value, so the stored text
    // checked at the end would differ if it passed through a signed integer.
    std::uint64_t size = Publish("slow_ab_kuroha_sprite", 3735928559u, 200000);
    std::vector<DownloadProgress> calls = Download({"slow_ab_kuroha_sprite"});
    ASSERT_GE(calls.size(), 3u);  // the server sends eight pieces with pauses between them
    std::uint64_t previous = 0;
    // Leaves out the last call, which is the completion and is checked separately below. Equal
    // neighbouring byte counts are accepted, since a frame may pass without new data.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(calls[i].completed);
        EXPECT_FALSE(calls[i].error);
        EXPECT_EQ(calls[i].totalBytes, size);
        EXPECT_EQ(calls[i].fileIndex, 0);
        EXPECT_GE(calls[i].downloadedBytes, previous);
        previous = calls[i].downloadedBytes;
    }
    EXPECT_LT(calls.front().downloadedBytes, size);
    EXPECT_EQ(calls.back(), (DownloadProgress{size, size, 0, true, std::nullopt}));
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("slow_ab_kuroha_sprite"));
    EXPECT_EQ(engine::GetPrefs().GetString(std::string(kKeyPrefix) + "slow_ab_kuroha_sprite"), "3735928559");
}

TEST_F(RemoteOverHttpTest, DownloadRequestsCarryTheTimeStamp) {
    Publish("ab_kuroha_text", 7);
    Download({"ab_kuroha_text"});
    const std::string stamp = "?t=20240506070809";
    EXPECT_TRUE(Requested("GET " + Path("ab_kuroha_text.manifest") + stamp));
    EXPECT_TRUE(Requested("GET " + Path("ab_kuroha_text") + stamp));
}

TEST_F(RemoteOverHttpTest, AMissingManifestIsLoggedAndTheDownloadGoesOn) {
    Publish("ab_kuroha_item", std::nullopt);
    engine::LogCapture log;
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_item"});
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().completed);
    EXPECT_TRUE(log.Contains("ab_kuroha_item.manifest has not found.")) << log.Joined();
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_item"));
    // With no manifest there is no CRC to remember, so the package loads but no version is stored
    // for it.
    EXPECT_FALSE(engine::GetPrefs().HasKey(std::string(kKeyPrefix) + "ab_kuroha_item"));
}

TEST_F(RemoteOverHttpTest, AServerErrorInTheMiddleOfAListEndsTheDownloadThere) {
    Publish("ab_kuroha_text", 1);
    Publish("error500_ab_kuroha_room", 2);
    Publish("ab_kuroha_bgm", 3);
    // The capture has to exist before the download starts in order to see the lines logged during
    // it.
    engine::LogCapture log;
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text", "error500_ab_kuroha_room", "ab_kuroha_bgm"});
    ASSERT_FALSE(calls.empty());
    const DownloadProgress& last = calls.back();
    EXPECT_FALSE(last.completed);
    // The index counts from 0, so 1 is the second name, the one that fails. The first package
    // stays loaded: an error does not undo earlier files.
    EXPECT_EQ(last.fileIndex, 1);
    EXPECT_EQ(last.error, "HTTP/1.0 500 Internal Server Error");
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_text"));
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("error500_ab_kuroha_room"));
    // Nothing after the failing name is fetched.
    for (const std::string& line : Requests()) EXPECT_EQ(line.find("ab_kuroha_bgm"), std::string::npos) << line;
    EXPECT_TRUE(log.Contains("ContentPackageManager: [error500_ab_kuroha_room] download failed: HTTP/1.0 500 Internal Server Error"))
        << log.Joined();
}

TEST_F(RemoteOverHttpTest, AMissingPackageIsOneErrorCall) {
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_gimmick"});
    // The manifest is missing too, but that produces no call of its own; only the package's 404
    // reaches the callback.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error, "HTTP/1.0 404 File not found");
    EXPECT_FALSE(calls[0].completed);
}

TEST_F(RemoteOverHttpTest, AnErrorPageArrivingSlowlyReportsNoProgress) {
    // The 404 page comes in pieces over many frames; its length is not the package's.
    std::vector<DownloadProgress> calls = Download({"slow404_ab_kuroha_gimmick"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error, "HTTP/1.0 404 Not Found");
    EXPECT_EQ(calls[0].downloadedBytes, 0u);
    EXPECT_EQ(calls[0].totalBytes, 0u);
}

TEST_F(RemoteOverHttpTest, AnEmptyListCompletesAtOnce) {
    std::vector<DownloadProgress> calls;
    ContentPackageManager::DownloadPackages(std::vector<std::string>{}, true, false,
                                            [&](const DownloadProgress& p) { calls.push_back(p); });
    // One frame is enough here, so the test steps once instead of waiting, and would fail if the
    // completion came later.
    engine->Step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (DownloadProgress{0, 0, 0, true, std::nullopt}));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(RemoteOverHttpTest, UpdateFlagRefetchesAPackageWhoseCrcChanged) {
    Publish("ab_kuroha_spare", 10);
    Download({"ab_kuroha_spare"});
    // Unloading leaves the cached copy in place, so the next download has to decide between cache
    // and server by comparing CRCs.
    ContentPackageManager::Unload(true);
    std::size_t before = Requests().size();

    // Same CRC: the cached copy is taken, only the manifests are asked for.
    Download({"ab_kuroha_spare"}, true);
    // The log only grows, so the difference from before counts just this download's requests.
    EXPECT_EQ(Requests().size() - before, 2u);
    ContentPackageManager::Unload(true);

    // New CRC and new content under the same name: 11 differs from the stored 10, and the 300-byte
    // note lets the check below tell the new archive from the old 64-byte one.
    Publish("ab_kuroha_spare", 11, 300);
    before = Requests().size();
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_spare"}, true);
    EXPECT_TRUE(calls.back().completed);
    EXPECT_TRUE(Requested("GET " + Path("ab_kuroha_spare") + "?t=20240506070809"));
    EXPECT_EQ(Requests().size() - before, 3u);  // manifest, package, manifest
    // The entry was added as ab_kuroha_spare_note.txt but is looked up without its extension.
    EXPECT_EQ(ContentPackageManager::GetText("ab_kuroha_spare", "ab_kuroha_spare_note"), std::string(300, 'k'));
    EXPECT_EQ(engine::GetPrefs().GetString(std::string(kKeyPrefix) + "ab_kuroha_spare"), "11");
}

TEST_F(RemoteOverHttpTest, LoadFetchesWithoutTimeStampAndLaterLoadsComeFromTheCache) {
    Publish("ab_kuroha_room", 4);
    std::vector<std::string> loaded;
    bool ended = false;
    auto handler = [&](const std::vector<std::shared_ptr<engine::Package>>& packages, const std::optional<std::string>& error) {
        EXPECT_FALSE(error);
        for (const auto& p : packages) loaded.push_back(p->Name());
        ended = true;
    };
    ContentPackageManager::LoadPackages("ab_kuroha_room", handler);
    ASSERT_TRUE(StepFramesUntil([&] { return ended; }));
    EXPECT_EQ(loaded, std::vector<std::string>{"ab_kuroha_room"});
    EXPECT_TRUE(Requested("GET " + Path("ab_kuroha_room")));

    ContentPackageManager::Unload(true);
    // With the file gone from the server, the second load can succeed only from the cache.
    std::filesystem::remove(Served("ab_kuroha_room"));
    // The handler is used twice and captures this flag by reference; left true, it would end the
    // second wait before the load had finished.
    ended = false;
    loaded.clear();
    ContentPackageManager::LoadPackages("ab_kuroha_room", handler);
    ASSERT_TRUE(StepFramesUntil([&] { return ended; }));
    EXPECT_EQ(loaded, std::vector<std::string>{"ab_kuroha_room"});
}

TEST_F(RemoteOverHttpTest, DownloadSizeSumsTheHeadersOfThePackagesNotLoaded) {
    std::uint64_t text = Publish("ab_kuroha_text", 1, 100);
    std::uint64_t bgm = Publish("ab_kuroha_bgm", 2, 5000);
    Publish("ab_kuroha_item", 3, 700);
    Download({"ab_kuroha_item"});  // loaded: not counted
    SizeAnswer answer = AskSize(&ContentPackageManager::GetDownloadFileSize, {"ab_kuroha_text", "ab_kuroha_bgm", "ab_kuroha_item"});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.total, text + bgm);
    EXPECT_TRUE(Requested("HEAD " + Path("ab_kuroha_bgm") + "?t=20240506070809"));
}

TEST_F(RemoteOverHttpTest, DownloadSizeWithAServerErrorAnswersTheErrorAndNoSize) {
    Publish("ab_kuroha_text", 1);
    Publish("error500_ab_kuroha_sprite", 1);
    Publish("ab_kuroha_bgm", 1);
    engine::LogCapture log;
    SizeAnswer answer =
        AskSize(&ContentPackageManager::GetDownloadFileSize, {"ab_kuroha_text", "error500_ab_kuroha_sprite", "ab_kuroha_bgm"});
    // The first package has a size of its own, so 0 shows that a partial sum is not handed out
    // along with an error.
    EXPECT_EQ(answer.total, 0u);
    EXPECT_EQ(answer.error, "HTTP/1.0 500 Internal Server Error");
    EXPECT_TRUE(log.Contains("Error While Getting Length: HTTP/1.0 500 Internal Server Error")) << log.Joined();
}

TEST_F(RemoteOverHttpTest, DownloadSizeOfAnEmptyListIsZero) {
    // AskSize waits for an answer, so this also checks that the callback is called when there is
    // nothing to ask the server.
    SizeAnswer answer = AskSize(&ContentPackageManager::GetDownloadFileSize, {});
    EXPECT_EQ(answer.total, 0u);
    EXPECT_FALSE(answer.error);
}

TEST_F(RemoteOverHttpTest, UpdateSizeCountsOnlyStoredPackagesWhoseCrcChanged) {
    std::uint64_t changed = Publish("ab_kuroha_text", 20, 900);
    Publish("ab_kuroha_room", 30, 400);
    Publish("ab_kuroha_bgm", 40, 800);
    Publish("ab_kuroha_spare", std::nullopt, 800);
    // Planting the stored CRCs by hand sets up each case without downloading. Only ab_kuroha_text
    // counts, as 19 is stored and 20 is published; 30 equals 30, and the others lack a stored
    // value or a manifest.
    engine::GetPrefs().SetString(std::string(kKeyPrefix) + "ab_kuroha_text", "19");   // changed since
    engine::GetPrefs().SetString(std::string(kKeyPrefix) + "ab_kuroha_room", "30");   // the same
    engine::GetPrefs().SetString(std::string(kKeyPrefix) + "ab_kuroha_spare", "50");  // no manifest
    // ab_kuroha_bgm was never stored: it does not count.
    SizeAnswer answer = AskSize(&ContentPackageManager::CheckUpdateAndGetFileSize,
                                {"ab_kuroha_text", "ab_kuroha_room", "ab_kuroha_bgm", "ab_kuroha_spare"});
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.total, changed);
    // The manifests are read without a time stamp; the size request has one.
    EXPECT_TRUE(Requested("GET " + Path("ab_kuroha_room.manifest")));
    EXPECT_TRUE(Requested("HEAD " + Path("ab_kuroha_text") + "?t=20240506070809"));
    EXPECT_FALSE(Requested("HEAD " + Path("ab_kuroha_room") + "?t=20240506070809"));
}

TEST_F(RemoteOverHttpTest, UpdateSizeIncludesLoadedPackages) {
    std::uint64_t size = Publish("ab_kuroha_gimmick", 5, 1200);
    Download({"ab_kuroha_gimmick"});
    // Only the CRC changes, from 5 to 6; name and content length stay the same, so the size from
    // the first Publish is still the expected answer. Unlike GetDownloadFileSize, this query
    // counts a package even while it is loaded.
    Publish("ab_kuroha_gimmick", 6, 1200);
    SizeAnswer answer = AskSize(&ContentPackageManager::CheckUpdateAndGetFileSize, {"ab_kuroha_gimmick"});
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.total, size);
}

}  // namespace
}  // namespace QX2
