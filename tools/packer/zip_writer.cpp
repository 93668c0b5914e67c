/*
 * Builds a whole zip archive in one string in memory. BuildZip sorts the entries and refuses bad
 * or repeated names, then makes two passes in the same order: the first writes local headers,
 * names and bytes and keeps a CentralRecord for each entry, the second writes the central
 * directory from those records, and an end record closes the archive. PutCommonFields serves both
 * passes, so the two headers of an entry agree. Numbers go out through Put16 and Put32.
 */
#include "packer/zip_writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "packer/crc32.h"

namespace kuroha::packer {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50u;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50u;
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50u;
constexpr std::uint16_t kVersionNeeded = 10;            // 1.0: stored entries, no folders
constexpr std::uint16_t kVersionMadeBy = (3u << 8) | 20u;  // Unix, so the mode below is read
// The external attributes hold the Unix mode in their high 16 bits; 0100644 is a regular file its
// owner may write and others may read.
constexpr std::uint32_t kRegularFileMode = 0100644u << 16;
constexpr std::uint16_t kUtf8NameFlag = 1u << 11;
// MS-DOS date of 1980-01-01 00:00:00, the earliest the format can say. One fixed stamp keeps
// rebuilt archives byte-identical whatever the files' own times are.
constexpr std::uint16_t kFixedDosTime = 0;
// The year since 1980 sits above bit 9, the month above bit 5 and the day below, so this is 0 + 32
// + 1 = 33. A plain 0 would name month 0 and day 0.
constexpr std::uint16_t kFixedDosDate = (0u << 9) | (1u << 5) | 1u;
constexpr std::size_t kMaxEntries = 0xFFFFu;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;

// Shifts give the low byte first on any machine: 0x1234 goes out as 0x34, 0x12.
void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

bool IsAscii(std::string_view text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Empty when the name can stand in an archive, else why not.
std::string NameProblem(std::string_view name) {
    if (name.empty()) return "an entry has an empty name";
    std::string quoted = "\"" + std::string(name) + "\"";
    if (name.front() == '/' || name.back() == '/') return "entry " + quoted + " is not a plain file path";
    if (name.find('\\') != std::string_view::npos) return "entry " + quoted + " holds a backslash";
    if (name.size() > 0xFFFFu) return "entry name " + quoted.substr(0, 40) + "... is too long";
    std::size_t start = 0;
    // Walks the pieces between slashes: "a//b" fails on the empty piece at 2, while the last piece
    // of a good name sets start to size + 1 and ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view piece = name.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..") return "entry " + quoted + " has an empty, \".\" or \"..\" step";
        start = end + 1;
    }
    return {};
}

struct CentralRecord {
    std::uint32_t crc;
    std::uint32_t size;
    std::uint32_t offset;
};

// The 26 bytes both header kinds share, in the same order. The caller writes the signature before
// them and the name later. The narrowing casts lose nothing, because BuildZip has already checked
// the name length and the archive's end.
void PutCommonFields(std::string& out, const ZipEntry& entry, std::uint32_t crc) {
    Put16(out, kVersionNeeded);
    Put16(out, IsAscii(entry.name) ? 0 : kUtf8NameFlag);
    Put16(out, 0);  // stored
    Put16(out, kFixedDosTime);
    Put16(out, kFixedDosDate);
    Put32(out, crc);
    Put32(out, static_cast<std::uint32_t>(entry.bytes.size()));  // compressed size
    Put32(out, static_cast<std::uint32_t>(entry.bytes.size()));  // size
    Put16(out, static_cast<std::uint16_t>(entry.name.size()));
    Put16(out, 0);  // no extra field
}

}  // namespace

engine::Result<std::string> BuildZip(std::vector<ZipEntry> entries) {
    if (entries.size() > kMaxEntries) return engine::Error{"too many entries for a zip archive (" + std::to_string(entries.size()) + ")"};
    // Sorting also puts equal names side by side, so comparing each with its neighbour finds every
    // duplicate.
    std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (std::string why = NameProblem(entries[i].name); !why.empty()) return engine::Error{why};
        if (i > 0 && entries[i].name == entries[i - 1].name) return engine::Error{"entry \"" + entries[i].name + "\" is given twice"};
    }

    std::string out;
    std::vector<CentralRecord> records;
    records.reserve(entries.size());
    for (const ZipEntry& entry : entries) {
        // A local header is 30 bytes: the signature's 4 and the 26 common ones. The check comes
        // before anything of the entry is written, so its size and offset fit 32 bits.
        std::uint64_t end = out.size() + 30 + entry.name.size() + entry.bytes.size();
        if (end > kMaxOffset) return engine::Error{"archive would pass 4 GiB at entry \"" + entry.name + "\""};
        CentralRecord record{Crc32(entry.bytes), static_cast<std::uint32_t>(entry.bytes.size()),
                             static_cast<std::uint32_t>(out.size())};
        Put32(out, kLocalHeaderSignature);
        PutCommonFields(out, entry, record.crc);
        out += entry.name;
        out += entry.bytes;
        records.push_back(record);
    }

    std::uint64_t directoryOffset = out.size();
    // Each directory header is 46 bytes plus the name, and records[i] belongs to entries[i]
    // because neither list is reordered after the first pass.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Put32(out, kCentralHeaderSignature);
        Put16(out, kVersionMadeBy);
        PutCommonFields(out, entries[i], records[i].crc);
        Put16(out, 0);  // no comment
        Put16(out, 0);  // disk number
        Put16(out, 0);  // internal attributes
        Put32(out, kRegularFileMode);
        Put32(out, records[i].offset);
        out += entries[i].name;
    }
    std::uint64_t directorySize = out.size() - directoryOffset;
    // The end record is 22 bytes without a comment. This one check also keeps the directory's
    // offset and size within their 32-bit fields, as both are smaller than the total.
    if (out.size() + 22 > kMaxOffset) return engine::Error{"archive would pass 4 GiB in its directory"};

    Put32(out, kEndOfDirectorySignature);
    Put16(out, 0);  // this disk
    Put16(out, 0);  // disk of the directory
    // Written twice: the entries on this disk and the entries in all, equal in an archive of one
    // part.
    Put16(out, static_cast<std::uint16_t>(entries.size()));
    Put16(out, static_cast<std::uint16_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directorySize));
    Put32(out, static_cast<std::uint32_t>(directoryOffset));
    Put16(out, 0);  // no comment
    return out;
}

}  // namespace kuroha::packer
