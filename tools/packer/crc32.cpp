/*
 * Computes a checksum a byte at a time, looking each step up in a 256-entry table that the
 * compiler fills, so nothing runs at start-up.
 */
#include "packer/crc32.h"

#include <array>

namespace kuroha::packer {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    // Empty input skips the loop and gives 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace kuroha::packer
