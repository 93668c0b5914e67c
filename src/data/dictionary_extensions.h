#pragma once
// The two dictionary accessors that all game logic reads and writes flags with, and the text
// form the save keeps the dictionaries in: Base64 of a binary dictionary stream in its growable
// buffer, zero padding included (see nrbf_writer.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/flag_dictionary.h"
#include "platform/result.h"

namespace kuroha::DictionaryExtensions {

// Stores value under key, replacing an existing value.
template <typename V>
void AddOrReplace(FlagDictionary<V>& dictionary, std::string_view key, V value) {
    dictionary.AddOrReplace(key, std::move(value));
}

// The value stored under key. A missing key first gets defaultValue stored under it, so reading
// a flag adds it to the dictionary and to the next save.
template <typename V>
V TryGetValueEx(FlagDictionary<V>& dictionary, std::string_view key, V defaultValue) {
    if (std::optional<V> found = dictionary.TryGet(key)) {
        return *found;
    }
    dictionary.AddOrReplace(key, defaultValue);
    return defaultValue;
}

// With no dictionary, works on a fresh one that is dropped afterwards: returns defaultValue.
template <typename V>
V TryGetValueEx(FlagDictionary<V>* dictionary, std::string_view key, V defaultValue) {
    FlagDictionary<V> fresh;
    return TryGetValueEx(dictionary != nullptr ? *dictionary : fresh, key, std::move(defaultValue));
}

// The dictionary's text form; never empty (even an empty dictionary takes 1,024 bytes before
// Base64). Enumeration order, version and bucket count are kept, so the same dictionary always
// gives the same text.
std::string Serialize(const FlagDictionary<bool>& dictionary);
std::string Serialize(const FlagDictionary<std::int32_t>& dictionary);

// Decodes a text form. Nothing when the stream's root is null; an error (no log line: the
// caller names the subject) for text that is not Base64, not a complete stream, or not a
// string-keyed dictionary of T's value type. T is FlagDictionary<bool> or FlagDictionary<int32_t>.
template <typename T>
engine::Result<std::optional<T>> Deserialize(std::string_view text);

extern template engine::Result<std::optional<FlagDictionary<bool>>> Deserialize<FlagDictionary<bool>>(
    std::string_view text);
extern template engine::Result<std::optional<FlagDictionary<std::int32_t>>>
Deserialize<FlagDictionary<std::int32_t>>(std::string_view text);

// The text form of the dictionary (Serialize).
template <typename V>
std::string SaveDict(const FlagDictionary<V>& dictionary) {
    return Serialize(dictionary);
}

// A new dictionary decoded from text; the dictionary passed in only names the type and is not
// read. A null root gives an empty dictionary. Errors as Deserialize; callers assign the result.
template <typename V>
engine::Result<FlagDictionary<V>> LoadDict(const FlagDictionary<V>& /*dictionary*/, std::string_view text) {
    auto decoded = Deserialize<FlagDictionary<V>>(text);
    if (!decoded) {
        return engine::Error{decoded.ErrorText()};
    }
    if (!decoded->has_value()) {
        return FlagDictionary<V>{};
    }
    return std::move(**decoded);
}

}  // namespace kuroha::DictionaryExtensions
