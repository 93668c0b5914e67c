#pragma once
// Booleans and arrays kept in the preferences store, in the byte forms the saved preferences use:
//
// - boolean: the integer 1 for true, 0 for false; only exactly 1 reads as true (missing: false);
// - integer array: a string, Base64 of the type byte 1 followed by each element as a 32-bit
//   little-endian integer ([3, 1] is Base64 of 01 03 00 00 00 01 00 00 00);
// - boolean array: a string, Base64 of the type byte 2, the element count as a 32-bit
//   little-endian integer, then the elements 8 to a byte, element i in bit i mod 8 (least
//   significant first) of byte i div 8, (count + 7) div 8 bytes.
//
// A missing key reads as an empty array. A stored value that is not in the expected form (an
// integer, bad Base64, another type byte, a wrong length) reads as an empty array with one log line.
// Nothing here writes the store out; callers Save when the value must survive a crash.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace engine {
class Prefs;
}

namespace engine::PrefsArrays {

bool GetBool(const Prefs& prefs, std::string_view key);
void SetBool(Prefs& prefs, std::string_view key, bool value);

std::vector<std::int32_t> GetIntArray(const Prefs& prefs, std::string_view key);
void SetIntArray(Prefs& prefs, std::string_view key, std::span<const std::int32_t> values);

std::vector<bool> GetBoolArray(const Prefs& prefs, std::string_view key);
void SetBoolArray(Prefs& prefs, std::string_view key, const std::vector<bool>& values);

// The stored texts themselves. Decoding answers an error text saying what is wrong.
std::string EncodeIntArray(std::span<const std::int32_t> values);
Result<std::vector<std::int32_t>> DecodeIntArray(std::string_view text);
std::string EncodeBoolArray(const std::vector<bool>& values);
Result<std::vector<bool>> DecodeBoolArray(std::string_view text);

}  // namespace engine::PrefsArrays
