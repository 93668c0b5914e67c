#pragma once
// Writes zip archives the way content packages need them: every entry stored (PNG and Ogg are
// compressed already, tables and templates are small), each with its CRC-32, entries sorted by
// name in byte order and stamped with one fixed time, so the same entries always give the same
// bytes. No zip64: an archive is refused when it would pass the classic format's limits
// (65,535 entries, 4 GiB).
#include <string>
#include <vector>

#include "platform/result.h"

namespace kuroha::packer {

struct ZipEntry {
    std::string name;   // path inside the archive, "/"-separated ("kuroha_bg_top.png")
    std::string bytes;  // the file's content
};

// The archive's bytes, or an error naming the entry when a name is empty, unsafe (absolute,
// "..", "\\", a folder ending in "/") or taken twice, or the archive would pass the limits.
engine::Result<std::string> BuildZip(std::vector<ZipEntry> entries);

}  // namespace kuroha::packer
