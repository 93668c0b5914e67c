#pragma once
// The download cache of content packages, in the data folder:
//   <data folder>/package_cache/<cache name>/<cache version>/<package file name>
// A package asked for again under the same cache name and version is served from the disk without
// touching the network. A download goes to "<file>.part<n>" beside its place and is renamed only
// once it is complete, so a cut transfer never leaves a file that looks cached; the part files a
// killed process left go at the manager's next start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QX2 {

class HttpTransfer;

namespace PackageCache {

// The one cache version every package is stored under (32 hex digits, 128 bits). Changing it makes
// every cached package stale.
inline constexpr std::string_view kCacheVersion = "6b75726f68615f706b675f7631000001";

// <data folder>/package_cache; empty when there is no data folder.
std::string Folder();
// The cache can be used: a data folder is known and the cache folder exists or was made now.
bool IsReady();
// The place of a cached package (whether or not it is there).
std::string CachedFilePath(std::string_view cacheName, std::string_view fileName);
// Removes every cached version of a cache name. False (logged) when something stayed.
bool RemoveAllVersions(std::string_view cacheName);
// Removes the part files a download cut short (a killed process) left anywhere in the cache; call
// it before any download starts. Answers how many went; one log line when any did.
std::size_t RemoveLeftoverParts();

}  // namespace PackageCache

// A package fetched through the cache: done at once from the disk when cached, else a download.
class PackageCacheRequest {
public:
    // Starts the request. A request that cannot start (no cache, a file that cannot be made, a
    // bad address) is Failed at once.
    static std::shared_ptr<PackageCacheRequest> Start(std::string cacheName, std::string fileName, std::string url);
    ~PackageCacheRequest();
    PackageCacheRequest(const PackageCacheRequest&) = delete;
    PackageCacheRequest& operator=(const PackageCacheRequest&) = delete;

    // Reads the download's progress; once it finished, moves the file into place. Call it once a
    // frame before looking at the state.
    void Poll();
    bool IsDone() const { return m_done; }
    bool Failed() const { return m_done && !m_error.empty(); }
    const std::string& ErrorText() const { return m_error; }
    bool FromCache() const { return m_fromCache; }
    std::uint64_t DownloadedBytes() const;
    // The download's "Content-Length"; for a cached package its file size.
    std::optional<std::uint64_t> ContentLength() const;
    // The cached file, once done without error.
    const std::string& FilePath() const { return m_filePath; }
    // Drops the cached file (it turned out not to be a package).
    void Discard();

private:
    PackageCacheRequest() = default;
    void Fail(std::string why);

    std::string m_filePath;
    std::string m_partPath;
    std::shared_ptr<HttpTransfer> m_transfer;
    std::optional<std::uint64_t> m_cachedSize;
    std::string m_error;
    bool m_done = false;
    bool m_fromCache = false;
};

}  // namespace QX2
