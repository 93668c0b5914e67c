/*
 * Joins the addresses of package files and their manifests, and reads the checksum number back out
 * of a manifest's text. Nothing is kept between calls, and only the one-argument AddTimeStamp
 * reads the clock. A manifest address has to be formed before the time stamp goes on, because
 * ".manifest" appended later would end up inside the query.
 */
#include "boot/package_address.h"

#include <charconv>

namespace QX2 {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    T value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is caught here: for a 32-bit T, 4294967296 passes the digit check but from_chars
    // reports it out of range, so the answer is nothing and not a wrapped number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// No separator is added, so the first two parts must bring their own slashes: "Android/" and
// "ab_x" give "Android/ab_x".
std::string PackageAddress(std::string_view baseURL, std::string_view subDirectory, std::string_view packageName) {
    std::string address;
    address.reserve(baseURL.size() + subDirectory.size() + packageName.size());
    address.append(baseURL).append(subDirectory).append(packageName);
    return address;
}

std::string ManifestAddress(std::string_view packageAddress) { return std::string(packageAddress) + ".manifest"; }

std::string AddTimeStamp(std::string_view address, const kuroha::LocalDateTime& now) {
    std::string stamped(address);
    stamped += address.find('?') == std::string_view::npos ? '?' : '&';
    stamped += "t=" + kuroha::FormatTimeStamp(now);
    return stamped;
}

std::string AddTimeStamp(std::string_view address) { return AddTimeStamp(address, kuroha::LocalClock::Now()); }

std::optional<std::uint32_t> ParseManifestCrc(std::string_view manifestText) {
    constexpr std::string_view kLabel = "CRC: ";
    std::size_t at = manifestText.find(kLabel);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = manifestText.substr(at + kLabel.size());
    std::size_t end = rest.find('\n');
    // When the CRC line is the last one and has no line break, end is npos and substr takes the
    // whole rest.
    return ParseDecimal<std::uint32_t>(rest.substr(0, end));
}

bool IsSafePackageName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes name.size() so that a trailing slash is refused: for "a/" the second
    // round starts at 2, the size, and finds an empty segment.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string PackageFileName(std::string_view name) {
    std::size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace QX2
