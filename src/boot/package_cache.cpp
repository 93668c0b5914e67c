/*
 * Keeps content packages on disk and downloads the ones that are not there. Start either finishes
 * at once from a stored file or begins a transfer into a part file; repeated Poll calls then
 * rename that part into place or fail the request. Part numbers come from one counter that begins
 * again in each process, and the leftover sweep cannot tell a live part from an abandoned one, so
 * it has to run before the first Start.
 */
#include "boot/package_cache.h"

#include <filesystem>
#include <vector>
#include <system_error>

#include "boot/boot_folders.h"
#include "platform/http_transfer.h"
#include "platform/file_io.h"
#include "platform/log.h"

namespace QX2 {

namespace fs = std::filesystem;

namespace PackageCache {

std::string Folder() {
    std::string data = kuroha::BootFolders::DataFolder();
    if (data.empty()) return {};
    return (fs::path(data) / "package_cache").string();
}

bool IsReady() {
    std::string folder = Folder();
    return !folder.empty() && engine::EnsureDirectory(folder);
}

// With no data folder Folder() is empty and this would yield a path relative to the working
// directory, so Start checks IsReady first.
std::string CachedFilePath(std::string_view cacheName, std::string_view fileName) {
    return (fs::path(Folder()) / cacheName / kCacheVersion / fileName).string();
}

bool RemoveAllVersions(std::string_view cacheName) {
    std::string folder = Folder();
    // An empty cache name would make the path below the cache folder itself, and remove_all would
    // take every package with it. Having nothing to remove counts as success.
    if (folder.empty() || cacheName.empty()) return true;
    std::error_code ec;
    fs::remove_all(fs::path(folder) / cacheName, ec);
    if (ec) {
        engine::Log::Error("PackageCache: [" + std::string(cacheName) + "] cached versions could not be removed: " + ec.message());
        return false;
    }
    return true;
}

namespace {

// "<file>.part<n>", n one or more digits.
bool IsPartFileName(const std::string& name) {
    const std::size_t at = name.rfind(".part");
    // at + 5 is the first character after ".part": in "ab_x.part12" at is 4 and the digits begin
    // at 9. A name with nothing before ".part" or nothing after it does not count.
    if (at == std::string::npos || at == 0 || at + 5 == name.size()) return false;
    for (std::size_t i = at + 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

}  // namespace

std::size_t RemoveLeftoverParts() {
    const std::string folder = Folder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    // Paths are gathered first and removed after the walk, because deleting entries under a
    // running directory iterator leaves it unspecified what the iterator still sees.
    std::vector<fs::path> parts;
    // The cache is <cache name>/<version>/<file>; a few levels more are no harm.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end; !ec && it != end; it.increment(ec)) {
        // Depth counts from 0 at the cache name, so a package file normally sits at depth 2;
        // folders at depth 5 are listed but not entered.
        if (it.depth() > 4) it.disable_recursion_pending();
        if (!it->is_directory(ec) && IsPartFileName(it->path().filename().string())) parts.push_back(it->path());
    }
    std::size_t removed = 0;
    for (const fs::path& part : parts) removed += fs::remove(part, ec) ? 1 : 0;
    if (removed > 0) {
        engine::Log::Info("PackageCache: [" + folder + "] removed " + std::to_string(removed) +
                          " part file(s) of downloads cut short");
    }
    return removed;
}

}  // namespace PackageCache

std::shared_ptr<PackageCacheRequest> PackageCacheRequest::Start(std::string cacheName, std::string fileName,
                                                                std::string url) {
    std::shared_ptr<PackageCacheRequest> request(new PackageCacheRequest());
    if (!PackageCache::IsReady()) {
        request->Fail("the package cache has no folder");
        return request;
    }
    request->m_filePath = PackageCache::CachedFilePath(cacheName, fileName);
    std::error_code ec;
    // If the size cannot be read, the request falls through to a download, which replaces the
    // stored file when it completes.
    if (fs::is_regular_file(request->m_filePath, ec)) {
        std::uintmax_t size = fs::file_size(request->m_filePath, ec);
        if (!ec) {
            request->m_cachedSize = static_cast<std::uint64_t>(size);
            request->m_fromCache = true;
            request->m_done = true;
            return request;
        }
    }
    if (!engine::EnsureDirectory(fs::path(request->m_filePath).parent_path().string())) {
        request->Fail("the cache folder for " + cacheName + " cannot be made");
        return request;
    }
    // Each download has its own part file, so two requests of one package at once do not write
    // into each other; whichever finishes last replaces the other's complete copy.
    static std::uint64_t partCounter = 0;
    request->m_partPath = request->m_filePath + ".part" + std::to_string(++partCounter);
    HttpRequestDef def;
    def.url = std::move(url);
    def.bodyFile = request->m_partPath;
    request->m_transfer = HttpSession::Shared().Start(def);
    request->Poll();  // a transfer that could not start fails the request now
    return request;
}

PackageCacheRequest::~PackageCacheRequest() {
    // A request dropped while downloading leaves no partial file behind.
    bool running = m_transfer && !m_transfer->IsDone();
    m_transfer.reset();
    if (running && !m_partPath.empty()) {
        std::error_code ec;
        fs::remove(m_partPath, ec);
    }
}

void PackageCacheRequest::Poll() {
    // A request served from disk or failed before its download has no transfer. The m_done test
    // keeps a later call from renaming a part file that has already moved.
    if (m_done || !m_transfer || !m_transfer->IsDone()) return;
    if (m_transfer->Failed()) {
        Fail(m_transfer->ErrorText());
        return;
    }
    std::error_code ec;
    // The part lies in the same folder as its target, so this is a rename within one directory and
    // readers of the final path do not meet a half-written file.
    fs::rename(m_partPath, m_filePath, ec);
    if (ec) {
        Fail("the downloaded package could not be stored: " + ec.message());
        return;
    }
    m_done = true;
}

std::uint64_t PackageCacheRequest::DownloadedBytes() const {
    // The transfer stays held after it finishes, so a completed download still answers from it;
    // m_cachedSize is set only for a file found on disk.
    if (m_transfer) return m_transfer->DownloadedBytes();
    return m_cachedSize.value_or(0);
}

std::optional<std::uint64_t> PackageCacheRequest::ContentLength() const {
    if (m_transfer) return m_transfer->ContentLength();
    return m_cachedSize;
}

// The request's own state stays as it was, done and without a new error; the next Start for the
// same names finds no file and downloads again.
void PackageCacheRequest::Discard() {
    std::error_code ec;
    if (!m_filePath.empty()) fs::remove(m_filePath, ec);
}

void PackageCacheRequest::Fail(std::string why) {
    // Failed() recognises a failure by a non-empty m_error, so an empty reason must be replaced or
    // the request would look successful.
    m_error = why.empty() ? "the request failed" : std::move(why);
    m_done = true;
    if (!m_partPath.empty()) {
        std::error_code ec;
        fs::remove(m_partPath, ec);
    }
}

}  // namespace QX2
