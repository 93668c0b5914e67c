/*
 * Turns booleans, integer lists and boolean lists into values the preferences store can hold, and
 * back. A set packs the elements into bytes behind a type byte, encodes them as Base64 and stores
 * the text under the key. A get fetches the text, and the matching decoder checks type and length
 * before it reads elements. Decoders hand failures back as Error values; the array getters turn
 * those into a log line and an empty array.
 */
#include "platform/prefs_arrays.h"

#include <optional>

#include "platform/base64.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace engine::PrefsArrays {
namespace {

constexpr std::uint8_t kIntArrayType = 1;
constexpr std::uint8_t kBoolArrayType = 2;

// Shifting makes the byte order independent of the machine: 258 is appended as 02 01 00 00.
void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// There is no bounds check, so callers must first prove that at + 3 is inside bytes. Each byte is
// widened to unsigned before its shift, because a byte of 128 or more shifted by 24 as a plain int
// would reach the sign bit.
std::uint32_t ReadLittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

// The Base64 bytes of text with the expected type byte first.
Result<std::vector<std::uint8_t>> DecodeTyped(std::string_view text, std::uint8_t type) {
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
    if (!bytes) return Error{"not valid Base64"};
    // Must come before the type test, which reads element 0. Passing it also lets DecodeIntArray
    // subtract 1 from the size without wrapping.
    if (bytes->empty()) return Error{"no type byte"};
    if ((*bytes)[0] != type) return Error{"type byte " + std::to_string((*bytes)[0]) + ", expected " + std::to_string(type)};
    return std::move(*bytes);
}

// The stored string under key for an array read; nothing when the key is missing (no log) or
// holds an integer (logged).
std::optional<std::string> StoredArrayText(const Prefs& prefs, std::string_view key, const char* what) {
    if (!prefs.HasKey(key)) return std::nullopt;
    if (!prefs.HoldsString(key)) {
        Log::Error("PrefsArrays: [" + std::string(key) + "] holds an integer, not " + what + "; reading it as empty");
        return std::nullopt;
    }
    return prefs.GetString(key);
}

}  // namespace

bool GetBool(const Prefs& prefs, std::string_view key) { return prefs.GetInt(key, 0) == 1; }

void SetBool(Prefs& prefs, std::string_view key, bool value) { prefs.SetInt(key, value ? 1 : 0); }

std::string EncodeIntArray(std::span<const std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kIntArrayType);
    // The cast keeps the bit pattern of negative values: -1 becomes FF FF FF FF, and the cast back
    // in DecodeIntArray restores it.
    for (std::int32_t v : values) AppendLittleEndian32(bytes, static_cast<std::uint32_t>(v));
    return Base64::Encode(bytes);
}

Result<std::vector<std::int32_t>> DecodeIntArray(std::string_view text) {
    Result<std::vector<std::uint8_t>> bytes = DecodeTyped(text, kIntArrayType);
    if (!bytes) return Error{bytes.ErrorText()};
    // Nine bytes hold two elements; eight are refused. The type byte alone is a valid empty array.
    // The check also keeps each four-byte read below inside the buffer.
    if ((bytes->size() - 1) % 4 != 0) return Error{"length " + std::to_string(bytes->size()) + " is not 1 + 4n"};
    std::vector<std::int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (std::size_t at = 1; at < bytes->size(); at += 4) {
        values.push_back(static_cast<std::int32_t>(ReadLittleEndian32(*bytes, at)));
    }
    return values;
}

std::string EncodeBoolArray(const std::vector<bool>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(5 + (values.size() + 7) / 8);
    bytes.push_back(kBoolArrayType);
    AppendLittleEndian32(bytes, static_cast<std::uint32_t>(values.size()));
    // Zero-fills the packed part, since the loop only sets bits for true elements. Ten elements
    // need (10 + 7) / 8 = 2 bytes, 7 with the header.
    bytes.resize(5 + (values.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Element 10 lands in byte 5 + 1 = 6, bit 2, so it sets the value 4.
        if (values[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return Base64::Encode(bytes);
}

Result<std::vector<bool>> DecodeBoolArray(std::string_view text) {
    Result<std::vector<std::uint8_t>> bytes = DecodeTyped(text, kBoolArrayType);
    if (!bytes) return Error{bytes.ErrorText()};
    if (bytes->size() < 5) return Error{"no element count"};
    std::uint32_t count = ReadLittleEndian32(*bytes, 1);
    // 64-bit arithmetic: a hostile count near 2^32 must not wrap around.
    std::uint64_t expected = 5 + (std::uint64_t{count} + 7) / 8;
    // The exact length match keeps the loop below inside the bytes, and it comes before the vector
    // is sized, so a huge count in a short text allocates nothing.
    if (count > 0x7FFFFFFFu || bytes->size() != expected) {
        return Error{"length " + std::to_string(bytes->size()) + " does not fit the count " + std::to_string(count)};
    }
    std::vector<bool> values(count);
    for (std::uint32_t i = 0; i < count; ++i) values[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1u;
    return values;
}

std::vector<std::int32_t> GetIntArray(const Prefs& prefs, std::string_view key) {
    std::optional<std::string> text = StoredArrayText(prefs, key, "an integer array");
    if (!text) return {};
    Result<std::vector<std::int32_t>> values = DecodeIntArray(*text);
    if (!values) {
        Log::Error("PrefsArrays: [" + std::string(key) + "] not an integer array (" + values.ErrorText() +
                   "); reading it as empty");
        return {};
    }
    return std::move(values.Value());
}

void SetIntArray(Prefs& prefs, std::string_view key, std::span<const std::int32_t> values) {
    prefs.SetString(key, EncodeIntArray(values));
}

std::vector<bool> GetBoolArray(const Prefs& prefs, std::string_view key) {
    std::optional<std::string> text = StoredArrayText(prefs, key, "a boolean array");
    if (!text) return {};
    Result<std::vector<bool>> values = DecodeBoolArray(*text);
    if (!values) {
        Log::Error("PrefsArrays: [" + std::string(key) + "] not a boolean array (" + values.ErrorText() +
                   "); reading it as empty");
        return {};
    }
    return std::move(values.Value());
}

void SetBoolArray(Prefs& prefs, std::string_view key, const std::vector<bool>& values) {
    prefs.SetString(key, EncodeBoolArray(values));
}

}  // namespace engine::PrefsArrays
