/*
 * Checks how flag dictionaries become Base64 text and come back. Fixture vectors pin the exact
 * text in both directions, for bool and 32-bit integer values. The other tests build their own
 * dictionaries or byte streams to cover slot order, version and bucket count, padding, stored
 * defaults and the error text of bad input. A load returns a result that has to be tested with
 * Ok() before it is dereferenced, which is why ASSERT checks come first.
 */
#include "data/dictionary_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/nrbf_writer.h"
#include "platform/base64.h"
#include "unit/data/nrbf_fixture_vectors.h"

namespace kuroha {
namespace {

using testing::LoadNrbfVector;
using testing::NrbfVector;
using testing::NrbfVectorNames;

// Starts from a default-constructed dictionary and inserts in list order, so the version and
// bucket count that get saved come from these insertions alone.
template <typename V>
FlagDictionary<V> Inserted(const std::vector<std::pair<std::string, V>>& entries) {
    FlagDictionary<V> dictionary;
    for (const auto& [key, value] : entries) {
        DictionaryExtensions::AddOrReplace(dictionary, key, value);
    }
    return dictionary;
}

TEST(DictionaryExtensions, SaveDictOfTheSameInsertionsIsTheStandardWritersString) {
    for (const std::string& name : NrbfVectorNames()) {
        SCOPED_TRACE(name);
        const NrbfVector vector = LoadNrbfVector(name);
        // The type string decides which entry list is used; anything other than "bool" is treated
        // as integers.
        const std::string text = vector.type == "bool" ? DictionaryExtensions::SaveDict(Inserted(vector.boolEntries))
                                                       : DictionaryExtensions::SaveDict(Inserted(vector.intEntries));
        EXPECT_EQ(text, vector.base64);
    }
}

TEST(DictionaryExtensions, LoadDictReadsEveryVectorAndSavesItBackUnchanged) {
    for (const std::string& name : NrbfVectorNames()) {
        SCOPED_TRACE(name);
        const NrbfVector vector = LoadNrbfVector(name);
        if (vector.type == "bool") {
            // The empty dictionary passed in gives LoadDict its value type, so each branch needs
            // its own call.
            auto loaded = DictionaryExtensions::LoadDict(FlagDictionary<bool>{}, vector.base64);
            ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
            EXPECT_EQ(loaded->Pairs(), vector.boolEntries);
            EXPECT_EQ(DictionaryExtensions::SaveDict(*loaded), vector.base64);
        } else {
            auto loaded = DictionaryExtensions::LoadDict(FlagDictionary<std::int32_t>{}, vector.base64);
            ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
            EXPECT_EQ(loaded->Pairs(), vector.intEntries);
            EXPECT_EQ(DictionaryExtensions::SaveDict(*loaded), vector.base64);
        }
    }
}

TEST(DictionaryExtensions, RoundTripKeepsOrderVersionAndBucketsAfterRemovesReplacesAndClears) {
    FlagDictionary<bool> flags;
    // Forty entries take the bucket count to 89, the step reached at the 38th entry.
    for (int i = 0; i < 40; ++i) {
        flags.Set("flag" + std::to_string(i), i % 2 == 0);
    }
    // The order of the two removes matters: freed slots are reused last freed first, so "late"
    // lands between flag16 and flag18 while flag3's slot stays a gap. The loaded copy must
    // enumerate the remaining 39 pairs in that same order.
    flags.Remove("flag3");
    flags.Remove("flag17");
    flags.Set("late", true);  // takes flag17's freed slot
    flags.Set("flag0", false);
    auto loaded = DictionaryExtensions::LoadDict(flags, DictionaryExtensions::SaveDict(flags));
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    EXPECT_EQ(*loaded, flags);

    // Clearing raises the version once more and drops the pairs, so this round trip shows that
    // version and bucket count survive without any entries.
    flags.Clear();
    auto cleared = DictionaryExtensions::LoadDict(flags, DictionaryExtensions::SaveDict(flags));
    ASSERT_TRUE(cleared.Ok()) << cleared.ErrorText();
    EXPECT_EQ(*cleared, flags);
    EXPECT_EQ(cleared->HashSize(), 89);  // the buckets outlive the clear
}

TEST(DictionaryExtensions, AnEmptyDictionaryStillGivesAPaddedPowerOfTwoString) {
    const std::string boolText = DictionaryExtensions::SaveDict(FlagDictionary<bool>{});
    const std::string intText = DictionaryExtensions::SaveDict(FlagDictionary<std::int32_t>{});
    for (const std::string* text : {&boolText, &intText}) {
        ASSERT_FALSE(text->empty());
        const auto bytes = engine::Base64::Decode(*text);
        ASSERT_TRUE(bytes.has_value());
        // 605 lies between 512 and 1024, so the padding fills up to 1024.
        EXPECT_EQ(bytes->size(), 1024u);  // 605 stream bytes, then zeros
        EXPECT_EQ(bytes->back(), 0);
    }
    auto loaded = DictionaryExtensions::LoadDict(FlagDictionary<std::int32_t>{}, intText);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    EXPECT_TRUE(loaded->empty());
}

TEST(DictionaryExtensions, TryGetValueExStoresTheDefaultOfAMissingFlag) {
    FlagDictionary<bool> flags;
    // The default is returned and also added under the key, which moves the version from 0 to 1.
    EXPECT_FALSE(DictionaryExtensions::TryGetValueEx(flags, "ke001", false));
    EXPECT_EQ(flags.TryGet("ke001"), false);  // now stored, and saved with the rest
    EXPECT_EQ(flags.Version(), 1);

    // Replacing the stored false with true makes version 2, and the differing default below proves
    // that the stored value is the one returned.
    DictionaryExtensions::AddOrReplace(flags, "ke001", true);
    EXPECT_TRUE(DictionaryExtensions::TryGetValueEx(flags, "ke001", false));
    EXPECT_EQ(flags.Version(), 2);  // a read of a present flag changes nothing
    EXPECT_EQ(flags.size(), 1u);
}

TEST(DictionaryExtensions, TryGetValueExWithoutADictionaryAnswersTheDefault) {
    // A bare nullptr carries no value type, so it is spelled out. The defaults true and 7 differ
    // from false and 0, so a zero-initialised answer would fail.
    EXPECT_TRUE(DictionaryExtensions::TryGetValueEx<bool>(nullptr, "ke001", true));
    EXPECT_EQ(DictionaryExtensions::TryGetValueEx<std::int32_t>(nullptr, "count", 7), 7);
}

TEST(DictionaryExtensions, DamagedTextIsAnErrorForTheCallerNeverACrash) {
    const NrbfVector ints = LoadNrbfVector("ints_small");
    // Needs a fixture stream of at least 100 bytes, because the span is built from a raw pointer
    // and a count.
    const std::string truncated = engine::Base64::Encode(std::span(ints.stream.data(), 100));
    // Written through the stream writer directly, since a FlagDictionary would replace or refuse
    // the second "a".
    nrbf::Dictionary<bool> twice{2, 3, {{"a", true}, {"a", false}}};
    const std::string repeatedKey = engine::Base64::Encode(nrbf::WriteDictionary(twice));
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The rows fail at different stages: Base64 decoding, reading the stream, matching the value
    // type and inserting the keys. Messages are compared in full, so rewording one breaks its row.
    const Case cases[] = {
        {"not Base64", "AAE=!", "not valid Base64"},
        {"empty text", "", "the stream ends early at byte 0"},
        {"integers where flags are asked for", ints.base64,
         "the dictionary holds System.Int32 values, not System.Boolean"},
        // The dictionary's 227-byte type name starting at byte 24 runs past the 100 bytes.
        {"truncated stream", truncated, "the stream ends early at byte 24"},
        {"a key twice", repeatedKey, "key \"a\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = DictionaryExtensions::LoadDict(FlagDictionary<bool>{}, c.text);
        ASSERT_FALSE(loaded.Ok());
        EXPECT_EQ(loaded.ErrorText(), c.error);
    }
}

TEST(DictionaryExtensions, ANullRootLoadsAsAnEmptyDictionary) {
    const std::vector<std::uint8_t> nullRoot = {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 11};
    const std::string text = engine::Base64::Encode(nullRoot);
    auto decoded = DictionaryExtensions::Deserialize<FlagDictionary<bool>>(text);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
    // Deserialize succeeds but holds no dictionary, which keeps a null root distinct from an
    // error; LoadDict then turns it into an empty dictionary.
    EXPECT_FALSE(decoded->has_value());
    auto loaded = DictionaryExtensions::LoadDict(FlagDictionary<bool>{}, text);
    ASSERT_TRUE(loaded.Ok());
    EXPECT_TRUE(loaded->empty());
}

}  // namespace
}  // namespace kuroha
