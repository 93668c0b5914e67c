#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);
// The Base64 of bytes followed by zeros up to totalLength bytes (totalLength >= bytes.size()),
// without making the zeros: what a stream buffer with unwritten room encodes to.
std::string EncodeZeroPadded(std::span<const std::uint8_t> bytes, std::size_t totalLength);
// Strict decode: the length must be a multiple of 4, padding only at the end, no other characters.
// Returns nothing for any malformed text.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace engine::Base64
