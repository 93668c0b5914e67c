// The manager's remote operations. Each one is a small state machine stepped once a frame by a
// routine on the manager's component; a step does all it can without waiting and returns, so a
// frame never blocks on the network. Transfers move in the component's "HttpPump" routine, which
// runs before these in every frame.
#include <memory>
#include <utility>

#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "platform/http_transfer.h"
#include "boot/package_address.h"
#include "boot/package_cache.h"
#include "boot/remote_steps.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"

namespace QX2 {
namespace {

const std::string kNotInitialized = "Not initialized.";

std::string UnusableNameError(const std::string& name) { return "[" + name + "] is not a usable package name"; }

// Starts a routine for a job with bool Step(); false when there is no component to run it on.
template <typename Job>
bool Run(const char* routineName, std::shared_ptr<Job> job) {
    // The lambda holds the job's shared_ptr, so the job lives as long as the routine keeps the
    // lambda. A StartRoutine result of 0 counts as not started.
    ContentPackageManagerComponent* runner = ContentPackageManager::Instance();
    if (!runner) return false;
    return runner->StartRoutine(routineName, [job](float) { return job->Step(); }) != 0;
}

// A package file through the cache into the registry; nothing (and the reason) when it fails. A
// cached file that is not a package is dropped from the cache so a later request fetches it anew.
std::shared_ptr<engine::Package> TakePackage(PackageCacheRequest& request, const std::string& name, std::string& error) {
    // Another operation may have loaded the same package meanwhile; that one is the package.
    if (std::shared_ptr<engine::Package> loaded = engine::GetPackageRegistry().FindPackage(PackageFileName(name))) {
        return loaded;
    }
    // Failure shows as a null return with error filled in; on success error is left untouched, so
    // callers test the pointer and not the text.
    std::shared_ptr<engine::Package> package = engine::GetPackageRegistry().LoadFromFile(request.FilePath());
    if (!package) {
        request.Discard();
        error = "[" + name + "] is not a usable package";
    }
    return package;
}

// ---------------------------------------------------------------- download

class DownloadJob {
public:
    DownloadJob(std::vector<std::string> names, bool autoLoad, bool updateFlag, DownloadHandler handler)
        : m_names(std::move(names)), m_autoLoad(autoLoad), m_updateFlag(updateFlag), m_handler(std::move(handler)) {}

    // Runs phases until one has to wait. True means "call again next frame"; false ends the
    // routine, and by then Complete or Fail has made the final handler call. A break re-enters the
    // switch with the new phase, so a wait that is over flows into the next phase within the same
    // frame.
    bool Step() {
        for (;;) {
            switch (m_phase) {
                case Phase::WaitCache:
                    if (!RemoteSteps::IsCacheReady(m_loggedWaiting)) return true;
                    // Filtered after the cache wait, so a package loaded during that wait is left
                    // out too. From here on indexes refer to the shortened list: asked for a, b
                    // and c with a already loaded, the handler sees b as fileIndex 0.
                    m_names = RemoteSteps::WithoutLoaded(m_names);
                    m_phase = Phase::NextName;
                    break;
                case Phase::NextName:
                    // Also the way out when the filter left no names at all, which counts as
                    // success.
                    if (m_index >= m_names.size()) return Complete();
                    // Has to come before the name is built into an address or a cache name. One
                    // unusable name ends the whole job, and the names behind it are not tried.
                    if (!IsSafePackageName(Name())) return Fail(UnusableNameError(Name()), 0, 0);
                    m_address = ContentPackageManager::PackageAddressOf(Name());
                    m_manifest = std::make_unique<ManifestFetch>(Name(), AddTimeStamp(ManifestAddress(m_address)));
                    m_phase = Phase::ReadCrc;
                    break;
                case Phase::ReadCrc:
                    if (!m_manifest->IsDone()) return true;
                    // Must run before the request is started: an outdated copy still in the cache
                    // could otherwise be taken as the answer to it.
                    ClearOutdatedCache();
                    m_request = PackageCacheRequest::Start(ContentPackageManager::CacheName(Name()), PackageFileName(Name()),
                                                           AddTimeStamp(m_address));
                    // A request can come back from Start already failed; no bytes have moved then,
                    // so both counts are 0.
                    if (m_request->Failed()) return Fail(m_request->ErrorText(), 0, 0);
                    m_phase = Phase::Fetch;
                    break;
                case Phase::Fetch:
                    m_request->Poll();
                    if (!m_request->IsDone()) {
                        ReportProgress();
                        return true;
                    }
                    // On false, Fail has already told the handler, so the routine just ends.
                    if (!FinishFetch()) return false;
                    // The manifest is fetched a second time once the file is complete. The CRC
                    // that gets stored comes from this read, not from the one ClearOutdatedCache
                    // compared.
                    m_manifest = std::make_unique<ManifestFetch>(Name(), AddTimeStamp(ManifestAddress(m_address)));
                    m_phase = Phase::StoreCrc;
                    break;
                case Phase::StoreCrc:
                    if (!m_manifest->IsDone()) return true;
                    // A manifest without a CRC is no error here: the stored value stays as it was
                    // and the job moves on.
                    if (m_manifest->Crc()) RemoteSteps::StoreCrc(Name(), *m_manifest->Crc());
                    // Advances only after the CRC is stored, because Name() and FileIndex() both
                    // read m_index and must mean the same package through all of its phases.
                    ++m_index;
                    m_phase = Phase::NextName;
                    break;
            }
        }
    }

private:
    enum class Phase { WaitCache, NextName, ReadCrc, Fetch, StoreCrc };

    // Valid only while m_index is below m_names.size(). Fail uses it and so needs a current name;
    // Complete runs past the end and must not call it.
    const std::string& Name() const { return m_names[m_index]; }
    int FileIndex() const { return static_cast<int>(m_index); }

    // With the update flag, a published CRC that differs from the stored one means the cached copy
    // is outdated: everything loaded goes (through the home scene) and so does every cached version.
    void ClearOutdatedCache() {
        // Without a published CRC there is nothing to compare with, so the cached copy is kept.
        if (!m_updateFlag || !m_manifest->Crc()) return;
        std::optional<std::string> stored = RemoteSteps::StoredCrc(Name());
        // The stored CRC is text, so the number is converted before comparing: stored "1234"
        // against published 1234 keeps the cache, against 1235 clears it. A package with no stored
        // CRC is not treated as outdated.
        if (!stored || *stored == std::to_string(*m_manifest->Crc())) return;
        // This unloads all loaded packages together with the objects taken out of them, not just
        // the current one. When no home manager is found, only the cached versions are removed.
        if (kuroha::HomeManager* home = kuroha::HomeManager::FindInstance()) home->UnloadPackages();
        PackageCache::RemoveAllVersions(ContentPackageManager::CacheName(Name()));
    }

    void ReportProgress() {
        std::optional<std::uint64_t> length = m_request->ContentLength();
        // No progress call is made until the length is known, so a handler can divide by
        // totalBytes without meeting an unknown total, though a reported length of 0 is still
        // possible.
        if (!length) return;
        m_lastLength = *length;
        Notify({m_request->DownloadedBytes(), *length, FileIndex(), false, std::nullopt});
    }

    bool FinishFetch() {
        if (m_request->Failed()) {
            // Bytes count only for a package whose length was known: an error page's do not.
            return Fail(m_request->ErrorText(), m_lastLength > 0 ? m_request->DownloadedBytes() : 0, m_lastLength);
        }
        // When the server gave no length, the bytes received stand in for it: 5000 bytes without a
        // length are reported as 5000 of 5000.
        m_lastLength = m_request->ContentLength().value_or(m_request->DownloadedBytes());
        // Without autoLoad the file is only left in the cache and is not opened here, so a file
        // that is no package goes unnoticed by this job.
        if (m_autoLoad) {
            std::string error;
            // The transfer itself succeeded, so the error call carries the full size in both
            // counts.
            if (!TakePackage(*m_request, Name(), error)) return Fail(error, m_lastLength, m_lastLength);
        }
        m_request.reset();
        return true;
    }

    // The completion call carries the size of the last file, not the sum of all. Three files of
    // which the last has 700 bytes end with 700, 700, index 2 and completed true; an empty list
    // ends with 0, 0, index 0 and completed true.
    bool Complete() {
        int lastIndex = m_names.empty() ? 0 : static_cast<int>(m_names.size()) - 1;
        Notify({m_lastLength, m_lastLength, lastIndex, true, std::nullopt});
        return false;
    }

    // The error is taken by value: it is often the text of the request this drops.
    bool Fail(std::string error, std::uint64_t downloaded, std::uint64_t total) {
        engine::Log::Error("ContentPackageManager: [" + Name() + "] download failed: " + error);
        m_request.reset();
        // An error call leaves completed false; a handler recognises the end of a failed download
        // by error being set.
        Notify({downloaded, total, FileIndex(), false, error});
        return false;
    }

    void Notify(const DownloadProgress& progress) {
        if (m_handler) m_handler(progress);
    }

    std::vector<std::string> m_names;
    bool m_autoLoad;
    bool m_updateFlag;
    DownloadHandler m_handler;
    Phase m_phase = Phase::WaitCache;
    std::size_t m_index = 0;
    std::string m_address;
    // Kept apart from the request because Complete still needs it after FinishFetch has dropped
    // m_request.
    std::uint64_t m_lastLength = 0;
    std::unique_ptr<ManifestFetch> m_manifest;
    // Set from the end of ReadCrc until FinishFetch or Fail drops it; null in the other phases.
    std::shared_ptr<PackageCacheRequest> m_request;
    bool m_loggedWaiting = false;
};

// ---------------------------------------------------------------- load

class LoadJob {
public:
    LoadJob(std::vector<std::string> names, LoadHandler handler) : m_names(std::move(names)), m_handler(std::move(handler)) {}

    // Follows the same contract as DownloadJob::Step: true waits for another frame, false comes
    // after the handler's single call. There are no progress calls in between.
    bool Step() {
        for (;;) {
            switch (m_phase) {
                case Phase::WaitCache:
                    if (!RemoteSteps::IsCacheReady(m_loggedWaiting)) return true;
                    m_names = RemoteSteps::WithoutLoaded(m_names);
                    m_phase = Phase::NextName;
                    break;
                case Phase::NextName:
                    if (m_index >= m_names.size()) {
                        // Holds only what this job took, in the order of the names. Packages
                        // already loaded when the wait ended are missing from it, so a request for
                        // nothing but loaded packages gives an empty list and no error.
                        if (m_handler) m_handler(m_loaded, std::nullopt);
                        return false;
                    }
                    if (!IsSafePackageName(Name())) return Fail(UnusableNameError(Name()));
                    m_address = ContentPackageManager::PackageAddressOf(Name());
                    m_manifest = std::make_unique<ManifestFetch>(Name(), AddTimeStamp(ManifestAddress(m_address)));
                    m_phase = Phase::ReadCrc;
                    break;
                case Phase::ReadCrc:
                    // Read only for its log line: a load never clears the cache.
                    if (!m_manifest->IsDone()) return true;
                    // The address goes in without a time stamp here, unlike in the download.
                    m_request = PackageCacheRequest::Start(ContentPackageManager::CacheName(Name()), PackageFileName(Name()),
                                                           m_address);
                    m_phase = Phase::Fetch;
                    break;
                case Phase::Fetch:
                    m_request->Poll();
                    if (!m_request->IsDone()) return true;
                    if (!FinishFetch()) return false;
                    ++m_index;
                    m_phase = Phase::NextName;
                    break;
            }
        }
    }

private:
    enum class Phase { WaitCache, NextName, ReadCrc, Fetch };

    const std::string& Name() const { return m_names[m_index]; }

    bool FinishFetch() {
        if (m_request->Failed()) return Fail(m_request->ErrorText());
        std::string error;
        std::shared_ptr<engine::Package> package = TakePackage(*m_request, Name(), error);
        // The first failure ends the job; later names are not tried.
        if (!package) return Fail(error);
        engine::Log::Info("[" + Name() + "] load success.");
        m_loaded.push_back(std::move(package));
        m_request.reset();
        return true;
    }

    bool Fail(std::string error) {
        engine::Log::Error("ContentPackageManager: [" + Name() + "] load failed: " + error);
        m_request.reset();
        // The handler gets an empty list even when earlier names succeeded. Those packages are not
        // unloaded here, so a retry may find them in the registry and skip them.
        if (m_handler) m_handler({}, error);
        return false;
    }

    std::vector<std::string> m_names;
    LoadHandler m_handler;
    Phase m_phase = Phase::WaitCache;
    std::size_t m_index = 0;
    std::string m_address;
    std::vector<std::shared_ptr<engine::Package>> m_loaded;
    std::unique_ptr<ManifestFetch> m_manifest;
    std::shared_ptr<PackageCacheRequest> m_request;
    bool m_loggedWaiting = false;
};

// ---------------------------------------------------------------- sizes

// Sums the "Content-Length" of header-only requests. The download size asks for every package not
// loaded yet; the update size (checkManifest) asks only for those whose published CRC differs from
// the stored one, loaded or not.
class SizeJob {
public:
    SizeJob(std::vector<std::string> names, bool checkManifest, SizeHandler handler)
        : m_names(std::move(names)), m_checkManifest(checkManifest), m_handler(std::move(handler)) {}

    // True waits, false ends after one handler call with either the total or an error. Names are
    // handled one after another, so at most one manifest or header request of this job is open at
    // a time.
    bool Step() {
        for (;;) {
            switch (m_phase) {
                case Phase::WaitCache:
                    if (!RemoteSteps::IsCacheReady(m_loggedWaiting)) return true;
                    if (!m_checkManifest) m_names = RemoteSteps::WithoutLoaded(m_names);
                    m_phase = Phase::NextName;
                    break;
                case Phase::NextName:
                    if (m_index >= m_names.size()) {
                        // With no names left to ask about, the total is 0 without an error,
                        // meaning there is nothing to fetch.
                        if (m_handler) m_handler(m_total, std::nullopt);
                        return false;
                    }
                    if (!IsSafePackageName(Name())) return Fail(UnusableNameError(Name()));
                    m_address = ContentPackageManager::PackageAddressOf(Name());
                    if (m_checkManifest) {
                        m_manifest = std::make_unique<ManifestFetch>(Name(), ManifestAddress(m_address));
                        m_phase = Phase::Manifest;
                    } else {
                        StartHead();
                    }
                    break;
                case Phase::Manifest:
                    if (!m_manifest->IsDone()) return true;
                    if (IsUpdated()) {
                        StartHead();
                    } else {
                        // An unchanged package adds nothing and gets no header request. With
                        // stored "5" and published 5 for one package, and stored "5" and published
                        // 6 with 2000 bytes for another, the total is 2000.
                        ++m_index;
                        m_phase = Phase::NextName;
                    }
                    break;
                case Phase::Head:
                    if (!m_head->IsDone()) return true;
                    if (!AddLength()) return false;
                    ++m_index;
                    m_phase = Phase::NextName;
                    break;
            }
        }
    }

private:
    enum class Phase { WaitCache, NextName, Manifest, Head };

    const std::string& Name() const { return m_names[m_index]; }

    // A package that was never stored does not count as updated.
    bool IsUpdated() const {
        std::optional<std::string> stored = RemoteSteps::StoredCrc(Name());
        // A manifest that yields no CRC also counts as not updated, so it leaves the package out
        // of the sum instead of failing the query.
        return stored && m_manifest->Crc() && *stored != std::to_string(*m_manifest->Crc());
    }

    // Relies on m_address having been set in NextName for the current name; both the plain and the
    // manifest path come through here.
    void StartHead() {
        m_head = RemoteSteps::StartHeadRequest(AddTimeStamp(m_address));
        m_phase = Phase::Head;
    }

    bool AddLength() {
        if (m_head->Failed()) return Fail(m_head->ErrorText());
        std::optional<std::uint64_t> length = m_head->ContentLength();
        // Counting an unknown length as 0 would make the total too small without anyone noticing,
        // so the query fails instead.
        if (!length) return Fail("the server sent no Content-Length for " + Name());
        m_total += *length;
        m_head.reset();
        return true;
    }

    // A size that misses a package is no size at all: the caller hears the error and 0.
    bool Fail(std::string error) {
        engine::Log::Error("Error While Getting Length: " + error);
        m_head.reset();
        if (m_handler) m_handler(0, error);
        return false;
    }

    std::vector<std::string> m_names;
    bool m_checkManifest;
    SizeHandler m_handler;
    Phase m_phase = Phase::WaitCache;
    std::size_t m_index = 0;
    std::string m_address;
    std::uint64_t m_total = 0;
    std::unique_ptr<ManifestFetch> m_manifest;
    std::shared_ptr<HttpTransfer> m_head;
    bool m_loggedWaiting = false;
};

// The size queries' guard: they need an initialised manager with an address.
bool CanQuerySizes(const char* operation, const SizeHandler& handler) {
    // The component is checked apart from the flag because its scene object can be gone after
    // Initialize, and then no routine could run.
    if (ContentPackageManager::IsInitialized() && !ContentPackageManager::BaseURL().empty() &&
        ContentPackageManager::Instance()) {
        return true;
    }
    engine::Log::Error(std::string("ContentPackageManager: [") + operation + "] the manager has not been initialized");
    // The handler runs before the query returns, so a caller must be ready for its answer during
    // the call itself.
    if (handler) handler(0, kNotInitialized);
    return false;
}

}  // namespace

std::string ContentPackageManager::PackageAddressOf(std::string_view packageName) {
    return PackageAddress(baseURL, subDirectory, packageName);
}

void ContentPackageManager::DownloadPackages(std::vector<std::string> names, bool autoLoad, bool updateFlag,
                                             DownloadHandler handler) {
    engine::Log::Info("Download Start");
    if (!Instance()) {
        engine::Log::Error(kNotInitialized);
        // Called at once, inside DownloadPackages; completed stays false, as for any other error.
        if (handler) handler({0, 0, 0, false, kNotInitialized});
        return;
    }
    Run("DownloadPackages", std::make_shared<DownloadJob>(std::move(names), autoLoad, updateFlag, std::move(handler)));
}

void ContentPackageManager::LoadPackages(std::vector<std::string> names, LoadHandler handler) {
    engine::Log::Info("Load Start");
    if (!Instance()) {
        engine::Log::Error(kNotInitialized);
        if (handler) handler({}, kNotInitialized);
        return;
    }
    Run("LoadPackages", std::make_shared<LoadJob>(std::move(names), std::move(handler)));
}

void ContentPackageManager::GetDownloadFileSize(std::vector<std::string> names, SizeHandler handler) {
    if (!CanQuerySizes("GetDownloadFileSize", handler)) return;
    // False skips the manifests and leaves out packages that are already loaded.
    Run("GetDownloadFileSize", std::make_shared<SizeJob>(std::move(names), false, std::move(handler)));
}

void ContentPackageManager::CheckUpdateAndGetFileSize(std::vector<std::string> names, SizeHandler handler) {
    if (!CanQuerySizes("CheckUpdateAndGetFileSize", handler)) return;
    // True asks the manifests first and keeps loaded packages in the list, since those can be
    // outdated too.
    Run("CheckUpdateAndGetFileSize", std::make_shared<SizeJob>(std::move(names), true, std::move(handler)));
}

}  // namespace QX2
