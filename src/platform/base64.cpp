#include "platform/base64.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

namespace engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One table per place in a group of four characters, each holding the character's six bits
// already shifted to their place in the group's 24 bits. A character outside the alphabet ("="
// included) has bit 24 set, so one test of the four tables' OR finds any of them.
constexpr std::uint32_t kNotInAlphabet = 1u << 24;

constexpr std::array<std::uint32_t, 256> MakeDecodeTable(int shift) {
    std::array<std::uint32_t, 256> table{};
    for (auto& v : table) v = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint32_t>(i) << shift;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kDecode0 = MakeDecodeTable(18);
constexpr std::array<std::uint32_t, 256> kDecode1 = MakeDecodeTable(12);
constexpr std::array<std::uint32_t, 256> kDecode2 = MakeDecodeTable(6);
constexpr std::array<std::uint32_t, 256> kDecode3 = MakeDecodeTable(0);

std::uint32_t DecodeGroup(const char* group) {
    return kDecode0[static_cast<unsigned char>(group[0])] | kDecode1[static_cast<unsigned char>(group[1])] |
           kDecode2[static_cast<unsigned char>(group[2])] | kDecode3[static_cast<unsigned char>(group[3])];
}

// The two characters of every twelve bits.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    for (int i = 0; i < 4096; ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return table;
}
constexpr std::array<std::array<char, 2>, 4096> kPairs = MakePairTable();

}  // namespace

std::string EncodeZeroPadded(std::span<const std::uint8_t> bytes, std::size_t totalLength) {
    assert(totalLength >= bytes.size());
    // Filled by index into a pre-sized string: appending a character at a time cost a save about
    // a fifth of its time.
    std::string out((totalLength + 2) / 3 * 4, '=');
    char* o = out.data();
    const std::uint8_t* in = bytes.data();
    const std::size_t written = bytes.size();
    std::size_t i = 0;
    // Six bytes at a time through one 8-byte load (read most significant byte first), then
    // three at a time near the end; two characters per table look-up of twelve bits.
    for (; i + 8 <= written; i += 6) {
        std::uint64_t v = 0;
        std::memcpy(&v, in + i, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        std::memcpy(o, kPairs[(v >> 52) & 0xFFF].data(), 2);
        std::memcpy(o + 2, kPairs[(v >> 40) & 0xFFF].data(), 2);
        std::memcpy(o + 4, kPairs[(v >> 28) & 0xFFF].data(), 2);
        std::memcpy(o + 6, kPairs[(v >> 16) & 0xFFF].data(), 2);
        o += 8;
    }
    for (; i + 3 <= written; i += 3) {
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        std::memcpy(o, kPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kPairs[v & 0xFFF].data(), 2);
        o += 4;
    }
    auto at = [&](std::size_t k) -> std::uint32_t { return k < written ? in[k] : 0u; };
    // The group that ends the written bytes and starts the zeros.
    if (i < written && i + 3 <= totalLength) {
        const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8);
        std::memcpy(o, kPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kPairs[v & 0xFFF].data(), 2);
        o += 4;
        i += 3;
    }
    // Whole groups of zeros.
    const std::size_t zeroGroups = (totalLength - i) / 3;
    std::memset(o, 'A', zeroGroups * 4);
    o += zeroGroups * 4;
    i += zeroGroups * 3;
    // A last group of one or two bytes, padded with "=".
    const std::size_t rest = totalLength - i;
    if (rest > 0) {
        std::uint32_t v = at(i) << 16;
        if (rest == 2) v |= at(i + 1) << 8;
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        if (rest == 2) *o++ = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::string Encode(std::span<const std::uint8_t> bytes) { return EncodeZeroPadded(bytes, bytes.size()); }

std::string Encode(std::string_view bytes) {
    return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>();
    // Padding may only close the last group, in its last one or two places.
    const char* last = text.data() + text.size() - 4;
    const int pad = last[3] != '=' ? 0 : last[2] != '=' ? 1 : 2;
    std::vector<std::uint8_t> out(text.size() / 4 * 3 - static_cast<std::size_t>(pad));
    std::uint8_t* o = out.data();
    // Every group before the last, without a branch per character: a save's dictionary strings
    // are tens of kilobytes, and decoding them used to be a large part of a load.
    std::uint32_t seen = 0;
    for (const char* group = text.data(); group != last; group += 4) {
        const std::uint32_t v = DecodeGroup(group);
        seen |= v;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
        o += 3;
    }
    char tail[4] = {last[0], last[1], pad < 2 ? last[2] : 'A', pad < 1 ? last[3] : 'A'};
    const std::uint32_t v = DecodeGroup(tail);
    seen |= v;
    if ((seen & kNotInAlphabet) != 0) return std::nullopt;
    *o++ = static_cast<std::uint8_t>(v >> 16);
    if (pad < 2) *o++ = static_cast<std::uint8_t>(v >> 8);
    if (pad < 1) *o = static_cast<std::uint8_t>(v);
    return out;
}

}  // namespace engine::Base64
