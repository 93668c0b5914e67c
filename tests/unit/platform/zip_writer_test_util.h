/*
 * Produces test input byte by byte in memory and gives it a place on disk. Both formats protect
 * their data with the same CRC-32, so one routine serves the zip entries and the PNG chunks; they
 * differ in byte order, little-endian for zip and deflate fields, big-endian for PNG fields.
 * Archive entries are collected first and laid out in one go by Finish, whose bytes can be passed
 * on to WriteBytes. WriteBytes creates no folders, so a nested path should come from
 * TempFolder::File, and the TempFolder must outlive the use of its files.
 */
#pragma once
// Test helpers for package tests and benchmarks: a tiny zip writer (stored entries, no
// compression, real CRC-32s, so any zip reader accepts them), a maker of small valid PNG files
// (IDAT as stored deflate blocks), and a temporary folder that removes itself.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace test_util {

// Works a byte at a time through a table built on first use. Passing an earlier result as crc
// continues it, because the closing inversion is undone at the start: Crc32(b, Crc32(a)) equals
// the checksum of a followed by b.
inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // The reflected form of the polynomial, so bits are taken from the low end and shifted
            // right.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc ^= 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Writes only the low 16 bits, low byte first: 0x0102 becomes 02 01.
inline void PutLittle16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutLittle32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLittle16(out, v & 0xFFFFu);
    PutLittle16(out, v >> 16);
}
// High byte first: 0x0102 becomes 00 00 01 02.
inline void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Builds a zip archive in memory; entries keep the order they were added in.
class ZipWriter {
public:
    // Names are not compared, so adding one twice gives two entries.
    void Add(std::string name, std::vector<std::uint8_t> data) { m_entries.push_back({std::move(name), std::move(data)}); }
    void Add(std::string name, std::string_view text) { Add(std::move(name), Bytes(text)); }

    // Writes the local records and gathers the matching central directory alongside, then appends
    // the directory and the end record. Nothing in the writer changes, so it can be called again
    // after more entries are added. Without entries the result is just the end record of 22 bytes.
    std::vector<std::uint8_t> Finish() const {
        std::vector<std::uint8_t> out;
        std::vector<std::uint8_t> central;
        for (const Entry& e : m_entries) {
            // Taken before the header is written, since the directory must point at its first
            // byte. A first entry with a one-letter name and 3 bytes of data takes 30 + 1 + 3 = 34
            // bytes, so the second starts at 34.
            std::uint32_t offset = static_cast<std::uint32_t>(out.size());
            std::uint32_t crc = Crc32(e.data);
            auto size = static_cast<std::uint32_t>(e.data.size());
            auto nameLength = static_cast<std::uint32_t>(e.name.size());
            PutLittle32(out, 0x04034b50u);
            PutLittle16(out, 20);      // version needed
            PutLittle16(out, 0);       // flags
            PutLittle16(out, 0);       // stored
            PutLittle16(out, 0);       // time
            PutLittle16(out, 0x21);    // date: 1980-01-01
            PutLittle32(out, crc);
            // Compressed and uncompressed size, equal because entries are stored.
            PutLittle32(out, size);
            PutLittle32(out, size);
            PutLittle16(out, nameLength);
            PutLittle16(out, 0);       // extra length
            out.insert(out.end(), e.name.begin(), e.name.end());
            out.insert(out.end(), e.data.begin(), e.data.end());

            PutLittle32(central, 0x02014b50u);
            PutLittle16(central, 0x031E);  // made by: Unix, 3.0
            // From here version needed, flags, method, time and date repeat the local header and
            // must agree with it.
            PutLittle16(central, 20);
            PutLittle16(central, 0);
            PutLittle16(central, 0);
            PutLittle16(central, 0);
            PutLittle16(central, 0x21);
            PutLittle32(central, crc);
            PutLittle32(central, size);
            PutLittle32(central, size);
            PutLittle16(central, nameLength);
            PutLittle16(central, 0);  // extra
            PutLittle16(central, 0);  // comment
            PutLittle16(central, 0);  // disk
            PutLittle16(central, 0);  // internal attributes
            // The Unix mode belongs in the upper 16 bits; readers take it as such because the
            // made-by field names Unix.
            PutLittle32(central, 0100644u << 16);  // external attributes: a regular file
            PutLittle32(central, offset);
            central.insert(central.end(), e.name.begin(), e.name.end());
        }
        // Must be read before the directory is appended, when the end of out is still where the
        // directory begins.
        auto centralOffset = static_cast<std::uint32_t>(out.size());
        out.insert(out.end(), central.begin(), central.end());
        PutLittle32(out, 0x06054b50u);
        // Number of this disk and of the disk where the directory starts, then the entry count
        // twice: on this disk and in total.
        PutLittle16(out, 0);
        PutLittle16(out, 0);
        PutLittle16(out, static_cast<std::uint32_t>(m_entries.size()));
        PutLittle16(out, static_cast<std::uint32_t>(m_entries.size()));
        PutLittle32(out, static_cast<std::uint32_t>(central.size()));
        PutLittle32(out, centralOffset);
        PutLittle16(out, 0);
        return out;
    }

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> m_entries;
};

// Replaces an existing file. If the path cannot be opened, the write does nothing and the result
// is false.
inline bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined copy. The type must have at least four characters.
inline void AppendPngChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBig32(png, Crc32(typed));
}

// A valid RGBA PNG of one colour.
inline std::vector<std::uint8_t> MakePng(int width, int height, std::array<std::uint8_t, 4> rgba = {255, 0, 0, 255}) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    AppendPngChunk(png, "IHDR", header);

    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Every row starts with its own filter byte, so the raw data holds height * (1 + 4 *
        // width) bytes: 9 for a picture of 2 x 1.
        raw.push_back(0);  // filter: none
        // Byte by byte: GCC 12 at -O3 warns falsely on a ranged insert here (GCC bug 107852).
        for (int x = 0; x < width; ++x) {
            for (std::uint8_t channel : rgba) raw.push_back(channel);
        }
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    // A stored block has a 16-bit length, so longer data is split. A 128 x 128 picture has 65664
    // raw bytes and makes blocks of 65535 and 129.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The three header bits and their padding fill one whole byte, because each stored block
        // begins on a byte boundary.
        zlib.push_back(at + n == raw.size() ? 1 : 0);  // final block?
        PutLittle16(zlib, static_cast<std::uint32_t>(n));
        // The length is followed by its complement as a check: 9 is written as 0x0009 and 0xFFF6.
        PutLittle16(zlib, static_cast<std::uint32_t>(~n & 0xFFFFu));
        auto from = raw.begin() + static_cast<std::ptrdiff_t>(at);
        zlib.insert(zlib.end(), from, from + static_cast<std::ptrdiff_t>(n));
    }
    // Adler-32 over the raw bytes, not over the blocks. The zlib format wants it at the end in
    // big-endian order, unlike the block lengths.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBig32(zlib, (b << 16) | a);
    AppendPngChunk(png, "IDAT", zlib);
    AppendPngChunk(png, "IEND", {});
    return png;
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kuroha-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // copy. If it fails, m_path stays empty and the destructor removes nothing.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
    }
    ~TempFolder() {
        // Failures are reported into ec and ignored, so cleaning up does not throw a filesystem
        // error out of a destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other is still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file inside, its folders created.
    std::string File(const std::string& relative) const {
        std::filesystem::path path = std::filesystem::path(m_path) / relative;
        std::error_code ec;
        // Folders that already exist are not an error. The file itself is not created.
        std::filesystem::create_directories(path.parent_path(), ec);
        return path.string();
    }

private:
    std::string m_path;
};

}  // namespace test_util
