/*
 * Runs package requests against file addresses and a temporary data folder, then looks at what is
 * left on disk. Start either finds the package in the cache and is done at once, or begins a
 * transfer on the shared HTTP session. A transfer moves only when the session is performed and the
 * request polled, which is what Finish repeats. The cache path depends on the data folder, so that
 * has to be set before a request starts.
 */
#include "boot/package_cache.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "boot/content_package_manager.h"
#include "platform/http_transfer.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "unit/boot/boot_test_util.h"

namespace QX2 {
namespace {

class PackageCacheTest : public boot_test::BootTest {
protected:
    // Polls a request, moving the shared session, until it is done.
    bool Finish(PackageCacheRequest& request) {
        // The limit turns a transfer that never ends into a failed test instead of a hang. A
        // request already done skips the loop.
        for (int i = 0; i < 1000 && !request.IsDone(); ++i) {
            // The session moves first, so the poll can pick up the result in the same round.
            HttpSession::Shared().Perform();
            request.Poll();
        }
        // True means finished, not successful; callers check Failed separately.
        return request.IsDone();
    }
    // The temporary path is expected to be absolute, so the prefix and its leading slash form a
    // complete file address.
    std::string Source(const std::string& name, std::string_view text) {
        std::string path = folder.File("source/" + name);
        EXPECT_TRUE(test_util::WriteBytes(path, test_util::Bytes(text)));
        return "file://" + path;
    }
};

TEST_F(PackageCacheTest, CachedFilesLieUnderCacheNameAndVersion) {
    EXPECT_EQ(PackageCache::Folder(), folder.Path() + "/data/package_cache");
    // The cache name may contain slashes, which become nested folders; the version is one more
    // folder between it and the file.
    EXPECT_EQ(PackageCache::CachedFilePath("Android/ab_kuroha_text", "ab_kuroha_text"),
              folder.Path() + "/data/package_cache/Android/ab_kuroha_text/6b75726f68615f706b675f7631000001/ab_kuroha_text");
    EXPECT_EQ(PackageCache::kCacheVersion.size(), 32u);
}

TEST_F(PackageCacheTest, NoDataFolderMeansNoCache) {
    kuroha::BootFolders::SetDataFolder("");
    EXPECT_EQ(PackageCache::Folder(), "");
    EXPECT_FALSE(PackageCache::IsReady());
    // Even without a cache the caller gets a request object, and it has failed already without any
    // polling.
    std::shared_ptr<PackageCacheRequest> request = PackageCacheRequest::Start("a", "a", "file:///nowhere");
    EXPECT_TRUE(request->Failed());
}

TEST_F(PackageCacheTest, ADownloadIsStoredAndTheNextRequestIsServedFromTheDisk) {
    std::string url = Source("pkg", "first");
    std::shared_ptr<PackageCacheRequest> first = PackageCacheRequest::Start("Android/pkg", "pkg", url);
    ASSERT_TRUE(Finish(*first));
    EXPECT_FALSE(first->Failed()) << first->ErrorText();
    EXPECT_FALSE(first->FromCache());
    EXPECT_EQ(engine::ReadFile(first->FilePath()), "first");
    // Only the stored package is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(first->FilePath()).parent_path()),
                            std::filesystem::directory_iterator()),
              1);

    // With the source gone a second download could not succeed, so the package can only come from
    // the cache.
    std::filesystem::remove(folder.Path() + "/source/pkg");
    std::shared_ptr<PackageCacheRequest> second = PackageCacheRequest::Start("Android/pkg", "pkg", url);
    // Finish is not called: a cached package must be ready when Start returns.
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(second->FromCache());
    // The length of the stored text "first", known although nothing was transferred this time.
    EXPECT_EQ(second->ContentLength(), 5u);
    EXPECT_EQ(second->FilePath(), first->FilePath());
}

TEST_F(PackageCacheTest, AFailedDownloadLeavesNoFile) {
    std::shared_ptr<PackageCacheRequest> request = PackageCacheRequest::Start("pkg", "pkg", "file://" + folder.Path() + "/none");
    ASSERT_TRUE(Finish(*request));
    EXPECT_TRUE(request->Failed());
    std::string path = PackageCache::CachedFilePath("pkg", "pkg");
    EXPECT_FALSE(std::filesystem::exists(path));
    // The version folder is made before the transfer and stays after a failure. It must be empty,
    // so a leftover part file would be noticed even if its name differs from the final one.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(path).parent_path()));
}

TEST_F(PackageCacheTest, RemoveAllVersionsDropsTheCacheName) {
    std::shared_ptr<PackageCacheRequest> request = PackageCacheRequest::Start("Android/pkg", "pkg", Source("pkg", "x"));
    ASSERT_TRUE(Finish(*request));
    ASSERT_TRUE(std::filesystem::exists(request->FilePath()));
    EXPECT_TRUE(PackageCache::RemoveAllVersions("Android/pkg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/data/package_cache/Android/pkg"));
    // Only the last folder of the cache name goes; other packages may share its parent.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/data/package_cache/Android"));
}

// A download cut short by a killed process leaves its part file; the manager's next start removes
// every such file and nothing else of the cache.
TEST_F(PackageCacheTest, PartFilesOfKilledDownloadsGoAtTheManagersNextStart) {
    // The layout is built by hand and must match the one CachedFilePath produces, or the clean-up
    // would have nothing to find.
    const std::string version = folder.Path() + "/data/package_cache/Android/pkg/" + std::string(PackageCache::kCacheVersion);
    std::filesystem::create_directories(version);
    ASSERT_TRUE(test_util::WriteBytes(version + "/pkg", test_util::Bytes("a whole package")));
    ASSERT_TRUE(test_util::WriteBytes(version + "/pkg.part3", test_util::Bytes("half")));
    ASSERT_TRUE(test_util::WriteBytes(version + "/pkg.part12", test_util::Bytes("half")));
    // The name begins like a part file but goes on with letters; only digits after ".part" mark a
    // file for removal.
    ASSERT_TRUE(test_util::WriteBytes(version + "/pkg.partial", test_util::Bytes("not ours to remove")));
    engine::LogCapture log;
    // The fixture has reset the manager, so this counts as a new start. The clean-up happens
    // inside this call and needs no frame or poll.
    ContentPackageManager::Initialize("file:///nowhere/");
    EXPECT_FALSE(std::filesystem::exists(version + "/pkg.part3"));
    EXPECT_FALSE(std::filesystem::exists(version + "/pkg.part12"));
    EXPECT_TRUE(std::filesystem::exists(version + "/pkg"));
    EXPECT_TRUE(std::filesystem::exists(version + "/pkg.partial"));
    // Two of the four files match: one with a single digit and one with two.
    EXPECT_TRUE(log.Contains("removed 2 part file(s) of downloads cut short")) << log.Joined();
}

}  // namespace
}  // namespace QX2
