#pragma once
// CRC-32 as zip archives use it (reflected polynomial 0xEDB88320, initial and final value
// 0xFFFFFFFF), the checksum every archive entry carries.
#include <cstdint>
#include <string_view>

namespace kuroha::packer {

// The checksum of bytes; Crc32("123456789") is 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace kuroha::packer
