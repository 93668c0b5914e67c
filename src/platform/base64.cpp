#include "platform/base64.h"

#include <array>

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

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    // Filled by index into a pre-sized string: appending a character at a time cost a save about
    // a fifth of its time.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        if (rest == 2) *o++ = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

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
