#pragma once
// Reads binary dictionary streams: the standard .NET writer's streams of Dictionary<string, bool>
// and Dictionary<string, int>, and any other conforming stream of the same shape (other record
// kinds, library records, strings by reference, boxed values). Never throws and never reads past
// the bytes it is given; a damaged stream gives an error text that says what is wrong and where.
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "data/nrbf_common.h"
#include "platform/result.h"

namespace kuroha::nrbf {

using AnyDictionary = std::variant<Dictionary<bool>, Dictionary<std::int32_t>>;

// Reads one stream from the start of bytes up to its message end; whatever follows (the zero
// padding of a saved string) is ignored. Nothing when the stream's root is null. An error when
// the bytes are not a complete stream or its root is not a string-keyed dictionary of booleans
// or of 32-bit integers.
engine::Result<std::optional<AnyDictionary>> ReadAnyDictionary(std::span<const std::uint8_t> bytes);

// As ReadAnyDictionary, and also an error when the dictionary holds the other value type.
template <typename V>
engine::Result<std::optional<Dictionary<V>>> ReadDictionary(std::span<const std::uint8_t> bytes);

extern template engine::Result<std::optional<Dictionary<bool>>> ReadDictionary<bool>(
    std::span<const std::uint8_t> bytes);
extern template engine::Result<std::optional<Dictionary<std::int32_t>>> ReadDictionary<std::int32_t>(
    std::span<const std::uint8_t> bytes);

}  // namespace kuroha::nrbf
