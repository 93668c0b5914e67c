// The remote operations over file:// addresses: the same code path as HTTP (libcurl's multi
// interface, the download cache, the manifests) without a server. The HTTP cases, including
// server errors, are in tests/integration/boot.
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "boot/content_package_manager.h"
#include "boot/package_cache.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "unit/boot/boot_test_util.h"

namespace QX2 {
namespace {

using boot_test::BootTest;
using boot_test::SmallPackage;

// Followed by the bare package name, without the sub directory, this is the preferences key of a
// package's CRC. It is spelled out here, so a changed key in the manager shows up as a failing
// test.
constexpr const char* kKeyPrefix = "qx_assetbundleversioncache_";

// Publish writes files into a served folder, a download or load is started, and StepUntil drives
// engine frames until the handler reports the end. Results are then read from the package
// registry, the cache folder and the preferences.
class RemoteOperationsTest : public BootTest {
protected:
    RemoteOperationsTest() {
        std::filesystem::create_directories(ServerFolder() + "/Android");
        // Initialize has to come first, because SetSubDirectory is refused while there is no
        // manager. Together they make a package's address the server folder, then "Android/", then
        // its name.
        ContentPackageManager::Initialize("file://" + ServerFolder() + "/");
        ContentPackageManager::SetSubDirectory("Android/");
    }

    // Kept apart from the content and data folders, so a test can replace or delete the served
    // copy without touching the cached one.
    std::string ServerFolder() const { return folder.Path() + "/server"; }

    // A package file and, unless crc is empty, its manifest in the served folder.
    void Publish(const std::string& name, std::optional<std::uint32_t> crc, const std::string& note = "") {
        test_util::ZipWriter zip;
        zip.Add(name + "_note.txt", note.empty() ? "content of " + name : note);
        ASSERT_TRUE(test_util::WriteBytes(ServerFolder() + "/Android/" + name, zip.Finish()));
        if (crc) {
            // The CRC is the number the test passes in, not one computed from the zip, so a test
            // decides by itself whether a package counts as changed. Publishing with 111 writes
            // "CRC: 111", and a download later stores "111".
            std::string manifest = "ManifestFileVersion: 0\nCRC: " + std::to_string(*crc) + "\nHashes:\n";
            ASSERT_TRUE(test_util::WriteBytes(ServerFolder() + "/Android/" + name + ".manifest", test_util::Bytes(manifest)));
        }
    }

    // Steps frames until done answers true; false after maxFrames (a hung operation).
    template <typename Done>
    bool StepUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
            // Frames 0 to 20 run without a pause, which is enough for work that needs only frames.
            // After that each frame sleeps 1 ms, so transfers get real time: with 600 frames that
            // is 579 sleeps.
            if (i > 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, because the last Step may have been the one that finished the work.
        return done();
    }

    // Runs one download to its end and answers each progress call in order. A call with completed
    // or an error set ends the wait, so calls.back() is the outcome.
    std::vector<DownloadProgress> Download(std::vector<std::string> names, bool autoLoad = true, bool updateFlag = false) {
        std::vector<DownloadProgress> calls;
        bool ended = false;
        ContentPackageManager::DownloadPackages(std::move(names), autoLoad, updateFlag, [&](const DownloadProgress& p) {
            calls.push_back(p);
            ended = p.completed || p.error.has_value();
        });
        EXPECT_TRUE(StepUntil([&] { return ended; }));
        return calls;
    }

    std::string NoteOf(const std::string& package) {
        // Relies on Publish and SmallPackage naming their text file after the package; the asset
        // is asked for without its ".txt". "(none)" tells a missing text from an empty one.
        std::optional<std::string> text = ContentPackageManager::GetText(package, package + "_note");
        return text.value_or("(none)");
    }
};

TEST_F(RemoteOperationsTest, DownloadOfAnEmptyListCompletesInItsFirstStep) {
    std::vector<DownloadProgress> calls;
    ContentPackageManager::DownloadPackages(std::vector<std::string>{}, true, false,
                                            [&](const DownloadProgress& p) { calls.push_back(p); });
    // Download() would step as often as needed, so the operation is started by hand here: a single
    // frame has to be enough.
    engine->Step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (DownloadProgress{0, 0, 0, true, std::nullopt}));
}

TEST_F(RemoteOperationsTest, DownloadOfPackagesAllLoadedCompletesWithoutFetching) {
    // The package goes straight into the registry and nothing is published on the server, so an
    // attempt to fetch it could not succeed.
    engine::GetPackageRegistry().LoadFromFile(WriteContentPackage("ab_kuroha_text", SmallPackage("ab_kuroha_text")));
    engine::LogCapture log;
    std::vector<DownloadProgress> calls;
    ContentPackageManager::DownloadPackages("ab_kuroha_text", true, false, [&](const DownloadProgress& p) { calls.push_back(p); });
    engine->Step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (DownloadProgress{0, 0, 0, true, std::nullopt}));
    EXPECT_TRUE(log.Contains("Download Start"));
    EXPECT_FALSE(log.Contains(".manifest"));  // nothing was asked for
}

TEST_F(RemoteOperationsTest, DownloadLoadsEachPackageCachesItAndStoresItsCrc) {
    Publish("ab_kuroha_text", 111);
    Publish("ab_kuroha_bgm", 222);
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text", "ab_kuroha_bgm"});
    ASSERT_FALSE(calls.empty());
    const DownloadProgress& last = calls.back();
    EXPECT_TRUE(last.completed);
    EXPECT_FALSE(last.error);
    // The index counts from 0, so the second of two packages is 1.
    EXPECT_EQ(last.fileIndex, 1);
    EXPECT_GT(last.totalBytes, 0u);
    EXPECT_EQ(last.downloadedBytes, last.totalBytes);

    // The registry lists the packages in the order in which they were asked for.
    EXPECT_EQ(engine::GetPackageRegistry().LoadedPackageNames(), (std::vector<std::string>{"ab_kuroha_text", "ab_kuroha_bgm"}));
    EXPECT_EQ(NoteOf("ab_kuroha_bgm"), "content of ab_kuroha_bgm");
    EXPECT_TRUE(std::filesystem::is_regular_file(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text")));
    // The cache name includes the sub directory, so a package of the same name under another sub
    // directory gets a folder of its own. Below it come the cache version and the file name.
    EXPECT_EQ(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text"),
              folder.Path() + "/data/package_cache/Android/ab_kuroha_text/" + std::string(PackageCache::kCacheVersion) +
                  "/ab_kuroha_text");
    EXPECT_EQ(engine::GetPrefs().GetString(std::string(kKeyPrefix) + "ab_kuroha_text"), "111");
    EXPECT_EQ(engine::GetPrefs().GetString(std::string(kKeyPrefix) + "ab_kuroha_bgm"), "222");
}

TEST_F(RemoteOperationsTest, DownloadWithoutAutoLoadOnlyFillsTheCache) {
    Publish("ab_kuroha_text", 1);
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text"}, false);
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back().completed);
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_text"));
    EXPECT_TRUE(std::filesystem::is_regular_file(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text")));
}

TEST_F(RemoteOperationsTest, ALaterRequestOfTheSameNameAndVersionComesFromTheCache) {
    Publish("ab_kuroha_text", 5);
    Download({"ab_kuroha_text"});
    // Without this the package would still be loaded, and the next download would complete at once
    // without looking at the cache. Unloading leaves the cached file and the stored CRC alone.
    ContentPackageManager::Unload(true);
    // The served copy changes, but the cached version is taken: no update check was asked for.
    Publish("ab_kuroha_text", 5, "newer text");
    Download({"ab_kuroha_text"});
    EXPECT_EQ(NoteOf("ab_kuroha_text"), "content of ab_kuroha_text");

    // The manifest stays but the package file is gone, so only the cached copy can make this third
    // download succeed.
    std::filesystem::remove(ServerFolder() + "/Android/ab_kuroha_text");
    ContentPackageManager::Unload(true);
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text"});
    EXPECT_TRUE(calls.back().completed);
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_text"));
}

TEST_F(RemoteOperationsTest, UpdateFlagWithANewCrcDropsTheCachedVersionAndFetchesAgain) {
    Publish("ab_kuroha_text", 5);
    Download({"ab_kuroha_text"});
    ContentPackageManager::Unload(true);
    Publish("ab_kuroha_text", 6, "newer text");
    // With updateFlag set, the stored "5" is compared with the manifest's 6. They differ, so the
    // cached file is dropped, the served one is fetched and "6" is stored. The unload before it
    // keeps the already-loaded shortcut out of the way.
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text"}, true, true);
    EXPECT_TRUE(calls.back().completed);
    EXPECT_EQ(NoteOf("ab_kuroha_text"), "newer text");
    EXPECT_EQ(engine::GetPrefs().GetString(std::string(kKeyPrefix) + "ab_kuroha_text"), "6");
}

TEST_F(RemoteOperationsTest, AMissingManifestIsLoggedAndTheDownloadGoesOn) {
    // Passing no CRC writes the package without a manifest.
    Publish("ab_kuroha_text", std::nullopt);
    engine::LogCapture log;
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text"});
    EXPECT_TRUE(calls.back().completed);
    EXPECT_TRUE(log.Contains("ab_kuroha_text.manifest has not found.")) << log.Joined();
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_text"));
    // Without a manifest there is no CRC to store, so no key is made, not even an empty one.
    EXPECT_FALSE(engine::GetPrefs().HasKey(std::string(kKeyPrefix) + "ab_kuroha_text"));
}

TEST_F(RemoteOperationsTest, AMissingPackageEndsTheDownloadWithOneErrorCall) {
    Publish("ab_kuroha_text", 1);
    Publish("ab_kuroha_bgm", 2);
    engine::LogCapture log;
    // The missing name stands in the middle, so the test sees both sides of the failure: index 0
    // stays loaded, index 1 carries the error and index 2 is never reached.
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text", "ab_kuroha_missing", "ab_kuroha_bgm"});
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls.back().completed);
    ASSERT_TRUE(calls.back().error);
    EXPECT_EQ(calls.back().fileIndex, 1);
    // An error takes the place of the completed call; a handler gets one or the other as its last
    // call, so it has to watch for both.
    for (const DownloadProgress& p : calls) EXPECT_FALSE(p.completed);
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_text"));
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_bgm"));  // later names are not fetched
    EXPECT_TRUE(log.Contains("ContentPackageManager: [ab_kuroha_missing] download failed")) << log.Joined();
    // Nothing half-downloaded is left in the cache.
    EXPECT_FALSE(std::filesystem::exists(PackageCache::CachedFilePath("Android/ab_kuroha_missing", "ab_kuroha_missing")));
}

TEST_F(RemoteOperationsTest, AFileThatIsNotAPackageIsAnErrorAndLeavesTheCache) {
    // The transfer itself succeeds here and the failure comes only when the file is opened as a
    // package. The cached file has to go, or later requests would keep taking the broken copy from
    // the cache.
    ASSERT_TRUE(test_util::WriteBytes(ServerFolder() + "/Android/ab_kuroha_text", test_util::Bytes("not a zip")));
    std::vector<DownloadProgress> calls = Download({"ab_kuroha_text"});
    ASSERT_TRUE(calls.back().error);
    EXPECT_EQ(*calls.back().error, "[ab_kuroha_text] is not a usable package");
    EXPECT_FALSE(std::filesystem::exists(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text")));
}

TEST_F(RemoteOperationsTest, NamesThatWouldLeaveTheCacheAreRefused) {
    // The name becomes part of the cache path, where "../../" would climb out of the package's
    // folder. The refusal is the only call the handler gets.
    std::vector<DownloadProgress> calls = Download({"../../escape"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (DownloadProgress{0, 0, 0, false, "[../../escape] is not a usable package name"}));
}

TEST_F(RemoteOperationsTest, WithoutADataFolderTheDownloadWaitsForTheCache) {
    kuroha::BootFolders::SetDataFolder("");
    engine::LogCapture log;
    bool ended = false;
    // An empty list normally completes in its first step, so if nothing happens for five frames,
    // the missing data folder is the cause.
    ContentPackageManager::DownloadPackages(std::vector<std::string>{}, true, false, [&](const DownloadProgress&) { ended = true; });
    engine->RunFrames(5);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(log.Contains("PackageCache: [package_cache] there is no data folder yet; waiting for one")) << log.Joined();
    // The waiting operation goes on by itself once a folder is set; it does not have to be started
    // again.
    kuroha::BootFolders::SetDataFolder(folder.Path() + "/data");
    engine->Step();
    EXPECT_TRUE(ended);
}

TEST_F(RemoteOperationsTest, LoadTakesEachPackageAndLogsItsSuccess) {
    Publish("ab_kuroha_text", 1);
    Publish("ab_kuroha_room", 2);
    engine::LogCapture log;
    std::vector<std::string> loaded;
    bool ended = false;
    // Unlike a download, a load calls its handler with the whole list of packages, in the order
    // asked for, and without progress calls in between.
    ContentPackageManager::LoadPackages({"ab_kuroha_text", "ab_kuroha_room"},
                                        [&](const auto& packages, const std::optional<std::string>& error) {
                                            EXPECT_FALSE(error);
                                            for (const auto& p : packages) loaded.push_back(p->Name());
                                            ended = true;
                                        });
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_EQ(loaded, (std::vector<std::string>{"ab_kuroha_text", "ab_kuroha_room"}));
    EXPECT_TRUE(log.Contains("Load Start"));
    EXPECT_TRUE(log.Contains("[ab_kuroha_text] load success."));
    EXPECT_TRUE(log.Contains("[ab_kuroha_room] load success."));
    // A load reads the manifest but never stores its CRC.
    EXPECT_FALSE(engine::GetPrefs().HasKey(std::string(kKeyPrefix) + "ab_kuroha_text"));
}

TEST_F(RemoteOperationsTest, TwoDownloadsOfOnePackageAtOnceBothEndWell) {
    Publish("ab_kuroha_text", 1);
    std::vector<DownloadProgress> first;
    std::vector<DownloadProgress> second;
    // Both operations start before any frame runs, so they work on the same cache file and the
    // same registry entry during the same frames.
    ContentPackageManager::DownloadPackages("ab_kuroha_text", true, false, [&](const DownloadProgress& p) { first.push_back(p); });
    ContentPackageManager::DownloadPackages("ab_kuroha_text", true, false, [&](const DownloadProgress& p) { second.push_back(p); });
    // The empty checks come first because back() on an empty vector is undefined. Both handlers
    // have to see their final call, whichever operation ends first.
    ASSERT_TRUE(StepUntil([&] { return !first.empty() && !second.empty() && (first.back().completed || first.back().error) &&
                                       (second.back().completed || second.back().error); }));
    EXPECT_TRUE(first.back().completed);
    EXPECT_TRUE(second.back().completed);
    // The registry must hold the package once, although two operations asked for it to be loaded.
    EXPECT_EQ(engine::GetPackageRegistry().LoadedPackageNames(), std::vector<std::string>{"ab_kuroha_text"});
    EXPECT_TRUE(std::filesystem::exists(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text")));
}

TEST_F(RemoteOperationsTest, LoadOfAMissingPackageHandsTheError) {
    std::optional<std::string> error;
    bool ended = false;
    ContentPackageManager::LoadPackages("ab_kuroha_missing", [&](const auto& packages, const std::optional<std::string>& e) {
        EXPECT_TRUE(packages.empty());
        error = e;
        ended = true;
    });
    // ASSERT stops the test on a timeout, when no handler call has filled in the error yet.
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace QX2
