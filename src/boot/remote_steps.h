#pragma once
// Pieces the package manager's remote operations share: the cache wait, the manifest fetch and
// the stored CRCs. Internal to the boot library.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QX2 {

class HttpTransfer;

namespace RemoteSteps {

// True once the download cache can be used; the first time it cannot, one line says why (the
// operation keeps waiting a frame at a time).
bool IsCacheReady(bool& loggedWaiting);

// The names whose package is not in the registry yet, in order.
std::vector<std::string> WithoutLoaded(const std::vector<std::string>& names);

// A header-only request for the size of a package file.
std::shared_ptr<HttpTransfer> StartHeadRequest(const std::string& url);

// The CRC stored for a package under the manager's key prefix; nothing when there is none.
std::optional<std::string> StoredCrc(std::string_view packageName);
// Stores the CRC's decimal text when the key is missing or holds another value, and writes the
// preferences out.
void StoreCrc(std::string_view packageName, std::uint32_t crc);

}  // namespace RemoteSteps

// One fetch of a package's manifest. On failure it logs "<name>.manifest has not found."; a
// manifest without a readable CRC line is logged too.
class ManifestFetch {
public:
    ManifestFetch(std::string packageName, const std::string& manifestUrl);
    ~ManifestFetch();
    ManifestFetch(const ManifestFetch&) = delete;
    ManifestFetch& operator=(const ManifestFetch&) = delete;

    // Done once the transfer finished; the outcome is logged the first time this answers true.
    bool IsDone();
    // The manifest's CRC; nothing while running, on failure or without a CRC line.
    const std::optional<std::uint32_t>& Crc() const { return m_crc; }

private:
    std::string m_packageName;
    std::shared_ptr<HttpTransfer> m_transfer;
    std::optional<std::uint32_t> m_crc;
    bool m_finished = false;
};

}  // namespace QX2
