/*
 * Supplies the steps a remote package operation goes through: waiting for the cache, dropping
 * names already loaded, asking for a file's size, and fetching a manifest's CRC. The CRCs are kept
 * in the preferences as decimal text under the manager's prefix plus the package name, so
 * StoredCrc and StoreCrc must build the same key. A ManifestFetch starts its transfer when
 * constructed, but takes the result only when IsDone is called.
 */
#include "boot/remote_steps.h"

#include "boot/content_package_manager.h"
#include "platform/http_transfer.h"
#include "boot/package_address.h"
#include "boot/package_cache.h"
#include "platform/log.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"

namespace QX2 {
namespace RemoteSteps {

bool IsCacheReady(bool& loggedWaiting) {
    if (PackageCache::IsReady()) return true;
    if (!loggedWaiting) {
        loggedWaiting = true;
        std::string folder = PackageCache::Folder();
        engine::Log::Error(folder.empty() ? "PackageCache: [package_cache] there is no data folder yet; waiting for one"
                                          : "PackageCache: [" + folder + "] cannot be made; waiting");
    }
    return false;
}

std::vector<std::string> WithoutLoaded(const std::vector<std::string>& names) {
    std::vector<std::string> left;
    for (const std::string& name : names) {
        // The registry is asked by last segment ("sounds/ab_x" as "ab_x"), while the returned list
        // keeps the full name.
        if (!engine::GetPackageRegistry().IsLoaded(PackageFileName(name))) left.push_back(name);
    }
    return left;
}

std::shared_ptr<HttpTransfer> StartHeadRequest(const std::string& url) {
    HttpRequestDef def;
    def.url = url;
    def.method = HttpMethod::Head;
    return HttpSession::Shared().Start(def);
}

std::optional<std::string> StoredCrc(std::string_view packageName) {
    const engine::Prefs& prefs = engine::GetPrefs();
    std::string key = ContentPackageManager::KeyPrefix() + std::string(packageName);
    if (prefs.HoldsString(key)) return prefs.GetString(key);
    // Not the form this game writes, but still a stored value that can be compared.
    if (prefs.HoldsInt(key)) return std::to_string(static_cast<std::uint32_t>(prefs.GetInt(key)));
    // Reached when the key holds neither a string nor an int.
    return std::nullopt;
}

void StoreCrc(std::string_view packageName, std::uint32_t crc) {
    engine::Prefs& prefs = engine::GetPrefs();
    std::string key = ContentPackageManager::KeyPrefix() + std::string(packageName);
    std::string text = std::to_string(crc);
    // An unchanged CRC returns before Save, sparing a write of the preferences.
    if (prefs.HoldsString(key) && prefs.GetString(key) == text) return;
    prefs.SetString(key, std::move(text));
    prefs.Save();
}

}  // namespace RemoteSteps

ManifestFetch::ManifestFetch(std::string packageName, const std::string& manifestUrl)
    : m_packageName(std::move(packageName)) {
    HttpRequestDef def;
    def.url = manifestUrl;
    m_transfer = HttpSession::Shared().Start(def);
}

ManifestFetch::~ManifestFetch() = default;

bool ManifestFetch::IsDone() {
    // Later calls stop here, so the outcome is logged once. Crc() stays empty until a call gets
    // past this point, even if the transfer has already ended.
    if (m_finished) return true;
    if (!m_transfer->IsDone()) return false;
    m_finished = true;
    if (m_transfer->Failed()) {
        engine::Log::Error(m_packageName + ".manifest has not found.");
        return true;
    }
    m_crc = ParseManifestCrc(m_transfer->Body());
    if (!m_crc) engine::Log::Error("ContentPackageManager: [" + m_packageName + ".manifest] holds no readable CRC line");
    return true;
}

}  // namespace QX2
