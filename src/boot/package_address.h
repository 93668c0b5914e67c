#pragma once
// Addresses of package files and their manifests, and the manifest's CRC line. Pure text work, no
// I/O. A package's file lies at baseURL + subDirectory + name; its manifest beside it with
// ".manifest" appended. Remote requests carry a time stamp so no cache between us and the server
// answers with an old copy.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "boot/local_clock.h"

namespace QX2 {

std::string PackageAddress(std::string_view baseURL, std::string_view subDirectory, std::string_view packageName);
std::string ManifestAddress(std::string_view packageAddress);

// address + "?t=yyyyMMddHHmmss", or + "&t=..." when the address already holds a query ("?").
std::string AddTimeStamp(std::string_view address, const kuroha::LocalDateTime& now);
// The same with kuroha::LocalClock::Now().
std::string AddTimeStamp(std::string_view address);

// The decimal unsigned 32-bit number after the first "CRC: " of a manifest, up to the next line
// break (a "\r" before it and blanks around the number are allowed). Nothing when there is no such
// line or it holds anything but a number that fits 32 bits.
std::optional<std::uint32_t> ParseManifestCrc(std::string_view manifestText);

// Whether a package name can name a file below a folder: not empty, no empty, "." or ".."
// segment, no backslash or NUL, not absolute. Remote operations refuse other names, so a name
// from a server or a table can never reach outside the package cache.
bool IsSafePackageName(std::string_view name);

// The last segment of a package name ("sounds/ab_x" -> "ab_x"): the file and registry name.
std::string PackageFileName(std::string_view name);

}  // namespace QX2
