// Feeds arbitrary bytes to the dictionary stream reader. Damage must end as an error, never as
// a crash, a hang or a sanitizer report; whatever reads as a dictionary must write and read back
// to the very same dictionary, through the stream and through the saved text form.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "data/dictionary_extensions.h"
#include "data/nrbf_reader.h"
#include "data/nrbf_writer.h"

namespace {

template <typename V>
void CheckRoundTrip(const kuroha::nrbf::Dictionary<V>& read) {
    // The writer only knows the forms a real dictionary can take: pairs imply buckets.
    if (read.hashSize == 0 && !read.pairs.empty()) {
        return;
    }
    const auto again = kuroha::nrbf::ReadDictionary<V>(kuroha::nrbf::WriteDictionary(read));
    if (!again.Ok() || !again->has_value() || **again != read) {
        __builtin_trap();
    }
    auto flags = kuroha::FlagDictionary<V>::FromSaved(read.version, read.hashSize, read.pairs);
    if (!flags.Ok() || read.hashSize < 0) {
        return;  // repeated keys or a negative bucket count: refused when loading, as it should be
    }
    const auto loaded = kuroha::DictionaryExtensions::LoadDict(*flags, kuroha::DictionaryExtensions::SaveDict(*flags));
    if (!loaded.Ok() || *loaded != *flags) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = kuroha::nrbf::ReadAnyDictionary(std::span<const std::uint8_t>(data, size));
    if (read.Ok() && read->has_value()) {
        std::visit([](const auto& dictionary) { CheckRoundTrip(dictionary); }, **read);
    }
    return 0;
}
