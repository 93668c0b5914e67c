/*
 * Converts flag and integer dictionaries to Base64 text and back. Serializing streams the version,
 * bucket count and pairs through a DictionaryWriter; deserializing decodes the Base64, reads the
 * stream and rebuilds the dictionary with FromSaved, stopping with an error at the first step that
 * fails.
 */
#include "data/dictionary_extensions.h"

#include <utility>

#include "data/nrbf_reader.h"
#include "data/nrbf_writer.h"
#include "platform/base64.h"

namespace kuroha::DictionaryExtensions {
namespace {

template <typename V>
std::string SerializeAny(const FlagDictionary<V>& dictionary) {
    // Summed in a pass of its own because Begin takes the total before the first pair is added:
    // keys "ab" and "cde" give 5.
    std::size_t keyBytes = 0;
    for (const auto& entry : dictionary) keyBytes += entry.key.size();
    nrbf::DictionaryWriter<V> writer;
    writer.Begin(dictionary.Version(), dictionary.HashSize(), static_cast<std::int32_t>(dictionary.size()), keyBytes);
    for (const auto& entry : dictionary) {
        writer.AddPair(entry.key, entry.value);
    }
    return writer.FinishBase64();
}

template <typename V>
engine::Result<std::optional<FlagDictionary<V>>> DeserializeAny(std::string_view text) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Base64::Decode(text);
    if (!bytes) {
        return engine::Error{"not valid Base64"};
    }
    auto stream = nrbf::ReadDictionary<V>(*bytes);
    if (!stream) {
        return engine::Error{stream.ErrorText()};
    }
    // A null root is a success without a dictionary, so callers must check the result first and
    // the optional inside it second.
    if (!stream->has_value()) {
        return std::optional<FlagDictionary<V>>();
    }
    nrbf::Dictionary<V>& saved = **stream;
    // The pairs are moved out, so saved must not be read for them afterwards.
    auto dictionary = FlagDictionary<V>::FromSaved(saved.version, saved.hashSize, std::move(saved.pairs));
    if (!dictionary) {
        return engine::Error{dictionary.ErrorText()};
    }
    return std::optional<FlagDictionary<V>>(std::move(*dictionary));
}

}  // namespace

std::string Serialize(const FlagDictionary<bool>& dictionary) { return SerializeAny(dictionary); }
std::string Serialize(const FlagDictionary<std::int32_t>& dictionary) { return SerializeAny(dictionary); }

template <typename T>
engine::Result<std::optional<T>> Deserialize(std::string_view text) {
    if constexpr (std::is_same_v<T, FlagDictionary<bool>>) {
        return DeserializeAny<bool>(text);
    } else {
        // Stops any other type at compile time instead of decoding it as integers.
        static_assert(std::is_same_v<T, FlagDictionary<std::int32_t>>, "only flag and integer dictionaries are saved");
        return DeserializeAny<std::int32_t>(text);
    }
}

// The template's body is visible only here, so these instantiations provide the code that other
// sources link to; a further dictionary type needs its own.
template engine::Result<std::optional<FlagDictionary<bool>>> Deserialize<FlagDictionary<bool>>(std::string_view text);
template engine::Result<std::optional<FlagDictionary<std::int32_t>>> Deserialize<FlagDictionary<std::int32_t>>(
    std::string_view text);

}  // namespace kuroha::DictionaryExtensions
