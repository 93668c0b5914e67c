/*
 * Checks that dictionaries keyed by strings are turned into .NET binary serialization (NRBF)
 * streams byte for byte and read back with the same pairs, version and bucket count. Recorded
 * vectors give the entries and the expected bytes; a real FlagDictionary supplies the version and
 * bucket count, and the writer's bare stream, padded buffer and Base64 text are each compared with
 * the recording. Reading runs the other way, on the vectors and on hand-built or damaged streams
 * whose errors must name the fault. The growth rule of the output buffer is tested too, because
 * buffer size decides how much zero padding ends up in the stored text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/flag_dictionary.h"
#include "data/nrbf_common.h"
#include "data/nrbf_reader.h"
#include "data/nrbf_writer.h"
#include "platform/base64.h"
#include "unit/data/nrbf_fixture_vectors.h"

namespace kuroha::nrbf {
namespace {

using testing::LoadNrbfVector;
using testing::NrbfVector;
using testing::NrbfVectorNames;

// The version and bucket count a .NET dictionary has after the entries were added in order.
template <typename V>
Dictionary<V> AsInserted(const std::vector<std::pair<std::string, V>>& entries) {
    FlagDictionary<V> flags;
    for (const auto& [key, value] : entries) {
        // Add refuses a key that is already present, so entries must hold distinct keys; a repeat
        // would leave the version lower than the number of pairs returned below.
        flags.Add(key, value);
    }
    // Four distinct entries give version 4 and 7 buckets. The pairs are the caller's own list, so
    // their order is the insertion order.
    return Dictionary<V>{flags.Version(), flags.HashSize(), entries};
}

// Produces the bare stream without padding, for comparison with a vector's recorded bytes. Begin
// takes the pair count up front, so it has to match the number of AddPair calls that follow.
template <typename V>
std::vector<std::uint8_t> StreamOf(const Dictionary<V>& dictionary) {
    DictionaryWriter<V> writer;
    writer.Begin(dictionary.version, dictionary.hashSize, static_cast<std::int32_t>(dictionary.pairs.size()));
    for (const auto& [key, value] : dictionary.pairs) {
        writer.AddPair(key, value);
    }
    std::vector<std::uint8_t> stream(writer.Written().begin(), writer.Written().end());
    // Written() covers the records so far but not the closing one, so the end marker is appended
    // here; without it the result would be one byte short of the recorded stream.
    stream.push_back(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return stream;
}

// The Base64 text the game stores, straight from the writer (only the written bytes encoded).
template <typename V>
std::string TextOf(const Dictionary<V>& dictionary) {
    DictionaryWriter<V> writer;
    writer.Begin(dictionary.version, dictionary.hashSize, static_cast<std::int32_t>(dictionary.pairs.size()));
    for (const auto& [key, value] : dictionary.pairs) {
        writer.AddPair(key, value);
    }
    // The result has to equal the Base64 of the whole zero-padded buffer, so the text is longer
    // than the stream alone would need.
    return writer.FinishBase64();
}

// Builds hand-made streams for the forms other conforming writers use.
struct Bytes {
    std::vector<std::uint8_t> data;
    // Returns the builder itself so that records can be chained. In the list of malformed streams
    // the chain starts from a temporary, which is copied into its Case before the statement ends.
    Bytes& U8(int value) {
        data.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    // Writes four bytes, lowest first. The cast to unsigned makes the shifts work on the two's
    // complement bits, so -4 becomes FC FF FF FF.
    Bytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    // Prefixes the text with its length in bytes, seven bits at a time with the lowest group
    // first; the high bit marks that another length byte follows. A length of 300 is written as AC
    // 02, and anything below 128 takes one byte.
    Bytes& Str(std::string_view text) {
        std::size_t length = text.size();
        for (; length >= 0x80; length >>= 7) {
            U8(static_cast<int>((length & 0x7F) | 0x80));
        }
        U8(static_cast<int>(length));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // The header takes 17 bytes: one for the record type and four for each of its four integers.
    // That is why the first record after it sits at byte 17 in the error positions expected below.
    // The root id names the object the reader should return.
    Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
};

TEST(NrbfWriter, WritesTheStandardWritersExactStreamAndPaddedBufferForEveryVector) {
    for (const std::string& name : NrbfVectorNames()) {
        SCOPED_TRACE(name);
        const NrbfVector vector = LoadNrbfVector(name);
        std::vector<std::uint8_t> stream;
        std::vector<std::uint8_t> buffer;
        std::string text;
        if (vector.type == "bool") {
            stream = StreamOf(AsInserted(vector.boolEntries));
            buffer = WriteDictionary(AsInserted(vector.boolEntries));
            text = TextOf(AsInserted(vector.boolEntries));
        } else {
            stream = StreamOf(AsInserted(vector.intEntries));
            buffer = WriteDictionary(AsInserted(vector.intEntries));
            text = TextOf(AsInserted(vector.intEntries));
        }
        // Three routes through the writer are held against one recording: the stream ends at the
        // end marker, the buffer adds the padding, and the text must be the same whether the
        // padded buffer is encoded afterwards or the writer encodes it directly.
        EXPECT_EQ(stream, vector.stream);
        EXPECT_EQ(buffer.size(), vector.bufferLength);
        EXPECT_EQ(engine::Base64::Encode(buffer), vector.base64);
        EXPECT_EQ(text, vector.base64);
    }
}

TEST(NrbfReader, ReadsEveryVectorToItsEntriesVersionAndBucketCount) {
    struct Case {
        const char* name;
        std::int32_t hashSize;
    };
    // Bucket counts as the standard writer recorded them (3 for 3 entries, 7 for 4, 431 for 200).
    const Case cases[] = {{"empty_bool", 0}, {"flags_small", 7}, {"flags_unicode", 3},
                          {"ints_small", 7}, {"flags_many", 431}, {"flags_300", 431}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NrbfVector vector = LoadNrbfVector(c.name);
        const auto padded = engine::Base64::Decode(vector.base64);
        ASSERT_TRUE(padded.has_value());
        // Each vector is read twice, once with its zero padding and once as the bare stream, so
        // the padding must not change the result.
        for (const auto* bytes : {&*padded, &vector.stream}) {
            if (vector.type == "bool") {
                auto read = ReadDictionary<bool>(*bytes);
                ASSERT_TRUE(read.Ok()) << read.ErrorText();
                ASSERT_TRUE(read->has_value());
                EXPECT_EQ((**read).pairs, vector.boolEntries);
                // Each add raises the version by one, so a dictionary filled only by adds has a
                // version equal to its entry count.
                EXPECT_EQ((**read).version, static_cast<std::int32_t>(vector.boolEntries.size()));
                EXPECT_EQ((**read).hashSize, c.hashSize);
            } else {
                auto read = ReadDictionary<std::int32_t>(*bytes);
                ASSERT_TRUE(read.Ok()) << read.ErrorText();
                ASSERT_TRUE(read->has_value());
                EXPECT_EQ((**read).pairs, vector.intEntries);
                EXPECT_EQ((**read).hashSize, c.hashSize);
            }
        }
    }
}

TEST(NrbfReader, IgnoresEverythingAfterTheMessageEnd) {
    std::vector<std::uint8_t> bytes = LoadNrbfVector("flags_small").stream;
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x07, 0x42});
    auto read = ReadDictionary<bool>(bytes);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ((**read).pairs.size(), 4u);
}

TEST(NrbfReader, RefusesTheOtherValueType) {
    const NrbfVector ints = LoadNrbfVector("ints_small");
    auto asBool = ReadDictionary<bool>(ints.stream);
    ASSERT_FALSE(asBool.Ok());
    EXPECT_EQ(asBool.ErrorText(), "the dictionary holds System.Int32 values, not System.Boolean");
    auto any = ReadAnyDictionary(ints.stream);
    ASSERT_TRUE(any.Ok());
    // The result is unwrapped twice, first from the error wrapper and then from the optional that
    // is empty for a null root; what remains is a variant over the value types.
    EXPECT_TRUE(std::holds_alternative<Dictionary<std::int32_t>>(**any));
}

TEST(NrbfReader, EveryTruncationOfAStreamIsAnErrorNeverACrash) {
    const std::vector<std::uint8_t> full = LoadNrbfVector("flags_unicode").stream;
    // The loop stops one byte short of the full stream, so even the longest prefix, which lacks
    // only the end marker, has to be refused although all its pairs are present.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const std::span<const std::uint8_t> prefix(full.data(), length);
        auto read = ReadAnyDictionary(prefix);
        ASSERT_FALSE(read.Ok()) << "prefix of " << length << " bytes";
    }
    auto empty = ReadAnyDictionary({});
    EXPECT_EQ(empty.ErrorText(), "the stream ends early at byte 0");
}

TEST(NrbfReader, FlippedBytesNeverCrashTheReader) {
    const std::vector<std::uint8_t> original = LoadNrbfVector("flags_small").stream;
    std::size_t refused = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            // A fresh copy for each flip keeps the damage to a single byte. The masks flip the
            // lowest bit, the highest bit and the whole byte.
            std::vector<std::uint8_t> damaged = original;
            damaged[at] ^= mask;
            refused += ReadAnyDictionary(damaged).Ok() ? 0 : 1;
        }
    }
    // Most single-byte damage is detected; some (a flipped value, a letter in a key) is not.
    EXPECT_GT(refused, 0u);
}

TEST(NrbfReader, ReadsLibraryRecordsForwardStringReferencesAndTypedClassRecords) {
    // How another writer might spell the same dictionary: an explicit library, object-typed
    // members, a null comparer, a single-object array and a key string defined after its use.
    Bytes stream;
    // The first pair's key is a reference to id 10, and the string with that id comes only after
    // the array, so references can be resolved only once later records are read. The second pair
    // reuses the layout declared under id -4 instead of repeating member names and types. Pairs
    // must come out in array order, not in the order their strings are defined.
    stream.Header()
        .U8(12).I32(2).Str("mscorlib")
        .U8(5).I32(1).Str("System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Boolean, mscorlib]]")
        .I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs")
        .U8(0).U8(2).U8(0).U8(5).U8(8).U8(8).I32(2)
        .I32(9).U8(10).I32(3).U8(9).I32(3)
        .U8(16).I32(3).I32(2)
        .U8(5).I32(-4).Str("System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib],[System.Boolean, mscorlib]]")
        .I32(2).Str("key").Str("value").U8(1).U8(0).U8(1).I32(2)
        .U8(9).I32(10).U8(1)
        .U8(1).I32(-5).I32(-4).U8(6).I32(11).Str("b").U8(0)
        .U8(6).I32(10).Str("a")
        .U8(11);
    auto read = ReadDictionary<bool>(stream.data);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ((**read).version, 9);
    EXPECT_EQ((**read).hashSize, 3);
    EXPECT_EQ((**read).pairs, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
}

TEST(NrbfReader, ReadsBoxedValuesInClassRecordsWithoutTypes) {
    Bytes stream;
    // These class records list member names but no types, so each integer carries its own. In the
    // run 8, 8, value, the first 8 opens a boxed primitive record and the second says that a
    // 32-bit integer follows.
    stream.Header()
        .U8(2).I32(1).Str("System.Collections.Generic.Dictionary`2[System.String,System.Int32]")
        .I32(3).Str("Version").Str("HashSize").Str("KeyValuePairs")
        .U8(8).U8(8).I32(1)
        .U8(8).U8(8).I32(3)
        .U8(9).I32(3)
        .U8(7).I32(3).U8(0).I32(1).I32(1).U8(2)
        .U8(2).I32(-4).Str("System.Collections.Generic.KeyValuePair`2[System.String,System.Int32]")
        .I32(2).Str("key").Str("value")
        .U8(6).I32(5).Str("x").U8(8).U8(8).I32(-7)
        .U8(11);
    auto read = ReadDictionary<std::int32_t>(stream.data);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ((**read).pairs, (std::vector<std::pair<std::string, std::int32_t>>{{"x", -7}}));
}

// Object ids are looked up in tables sized by the stream for the ids a writer counts up or
// down from 1 and -1; any other id, as far out as 32 bits go, must resolve the same way.
TEST(NrbfReader, ObjectIdsFarFromOneResolveLikeNearOnes) {
    struct Ids {
        const char* name;
        std::int32_t root, array, pair, key;
    };
    // The extremes matter because INT32_MIN has no positive counterpart in 32 bits and INT32_MAX
    // has no successor, so arithmetic on an id to find a table slot could overflow.
    const Ids cases[] = {
        {"counted", 1, 3, -4, 5},
        {"extremes", INT32_MAX, INT32_MIN, INT32_MIN + 1, INT32_MAX - 1},
        {"mixed", 2, 1000000, -1000000, 7},
    };
    for (const Ids& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream;
        stream.Header(c.root)
            .U8(2).I32(c.root).Str("System.Collections.Generic.Dictionary`2[System.String,System.Int32]")
            .I32(3).Str("Version").Str("HashSize").Str("KeyValuePairs")
            .U8(8).U8(8).I32(1)
            .U8(8).U8(8).I32(3)
            .U8(9).I32(c.array)
            .U8(7).I32(c.array).U8(0).I32(1).I32(1).U8(2)
            .U8(2).I32(c.pair).Str("System.Collections.Generic.KeyValuePair`2[System.String,System.Int32]")
            .I32(2).Str("key").Str("value")
            .U8(6).I32(c.key).Str("x").U8(8).U8(8).I32(-7)
            .U8(11);
        auto read = ReadDictionary<std::int32_t>(stream.data);
        ASSERT_TRUE(read.Ok()) << read.ErrorText();
        EXPECT_EQ((**read).pairs, (std::vector<std::pair<std::string, std::int32_t>>{{"x", -7}}));
    }
    for (std::int32_t id : {INT32_MAX, INT32_MIN, 999999}) {
        SCOPED_TRACE(id);
        Bytes twice;
        // Each string record takes 7 bytes: type, four id bytes, length and one letter. After the
        // 17-byte header the second record runs from byte 24 to 30, so the position 31 shows that
        // the repeat is reported after that record has been read.
        twice.Header().U8(6).I32(id).Str("a").U8(6).I32(id).Str("b").U8(11);
        auto read = ReadAnyDictionary(twice.data);
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.ErrorText(), "object id " + std::to_string(id) + " defined twice at byte 31");
    }
}

TEST(NrbfReader, NullRootReadsAsNothing) {
    Bytes stream;
    // Root id 0 stands for no object. That is a successful read with an empty optional, which
    // callers must tell apart from an error.
    stream.Header(0).U8(11);
    auto read = ReadAnyDictionary(stream.data);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_FALSE(read->has_value());
}

TEST(NrbfReader, MalformedStreamsGiveAnErrorThatNamesTheFault) {
    const std::string stringsDictionary =
        "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.String, mscorlib]]";
    struct Case {
        const char* name;
        Bytes stream;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"no header", Bytes().U8(1).I32(1), "no stream header at byte 1"});
    cases.push_back({"format 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11),
                     "unknown format version 2.0 at byte 17"});
    cases.push_back({"string root", Bytes().Header().U8(6).I32(1).Str("hi").U8(11),
                     "the root is a string, not a dictionary"});
    cases.push_back({"missing root", Bytes().Header(5).U8(11), "the stream never defines its root object 5"});
    cases.push_back({"unknown record", Bytes().Header().U8(0x20), "unknown record type 32 at byte 17"});
    cases.push_back({"id twice", Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11),
                     "object id 1 defined twice at byte 31"});
    cases.push_back({"string values",
                     Bytes().Header().U8(4).I32(1).Str(stringsDictionary).I32(0).U8(11),
                     "the dictionary holds System.String values"});
    cases.push_back({"unknown class layout", Bytes().Header().U8(1).I32(1).I32(-9).U8(11),
                     "reference to the unknown class layout -9 at byte 26"});
    // The position is 18 because the reader stops right after the record type at byte 17, before
    // reading the referenced id.
    cases.push_back({"reference at top level", Bytes().Header().U8(9).I32(1).U8(11),
                     "a reference outside any object at byte 18"});
    cases.push_back({"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).U8(11),
                     "arrays larger than any save holds at byte 27"});
    // Four length bytes already carry 28 bits, so the fifth may add only three more; 7F adds
    // seven. The position 27 is the header's 17 bytes plus the type, the id and those five length
    // bytes.
    cases.push_back({"string length past 31 bits", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F),
                     "string length out of range at byte 27"});
    // Both members are declared primitive, Version as a 64-bit integer (9) and HashSize as a
    // 32-bit one (8). The first two zero integers therefore form Version together, and the third
    // is HashSize.
    cases.push_back({"version of the wrong type",
                     Bytes().Header().U8(4).I32(1).Str(DictionaryTypeName(kBooleanTypeName))
                         .I32(2).Str("Version").Str("HashSize").U8(0).U8(0).U8(9).U8(8).I32(0).I32(0).I32(0).U8(11),
                     "the dictionary's Version is not a 32-bit integer"});
    Bytes nested;
    nested.Header();
    // Each array has one element, which is the next array, so the depth grows by one per round.
    // The stream simply stops after 70 levels, so the depth limit has to trigger before the reader
    // runs out of bytes.
    for (int depth = 0; depth < 70; ++depth) {
        nested.U8(16).I32(depth + 1).I32(1);
    }
    cases.push_back({"nested too deeply", nested, "objects nested too deeply at byte"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadAnyDictionary(c.stream.data);
        ASSERT_FALSE(read.Ok());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It lets the nesting case leave its byte position open.
        EXPECT_EQ(read.ErrorText().rfind(c.error, 0), 0u) << read.ErrorText();
    }
}

TEST(NrbfReader, NullPairInTheArrayIsRefused) {
    Bytes stream;
    // The array of three is filled by a single record standing for three nulls in a row. The nulls
    // still count as elements, so the error names pair 0.
    stream.Header()
        .U8(2).I32(1).Str("System.Collections.Generic.Dictionary`2[System.String,System.Boolean]")
        .I32(3).Str("Version").Str("HashSize").Str("KeyValuePairs")
        .U8(8).U8(8).I32(1).U8(8).U8(8).I32(3).U8(9).I32(3)
        .U8(16).I32(3).I32(3).U8(13).U8(3)
        .U8(11);
    auto read = ReadAnyDictionary(stream.data);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.ErrorText(), "pair 0 is not a key/value record");
}

TEST(GrowableBuffer, StartsAt256DoublesAndGivesALargeWriteExactlyItsRoom) {
    struct Case {
        const char* name;
        std::vector<std::size_t> writes;
        std::size_t capacity;
    };
    // The expected sizes follow one rule: the largest of the bytes needed, 256 and twice the
    // current capacity, which starts at 0. Writing 10 then 300 needs 310, so doubling to 512 wins;
    // 10 then 1,000 needs 1,010, which beats 512 and is used exactly.
    const Case cases[] = {
        {"one byte", {1}, 256},
        {"exactly full", {256}, 256},
        {"one past full doubles", {256, 1}, 512},
        {"overflow smaller than double", {10, 300}, 512},
        {"overflow larger than double", {10, 1000}, 1010},
        {"first write above 256", {257}, 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrowableBuffer buffer;
        std::size_t total = 0;
        for (std::size_t size : c.writes) {
            buffer.Write(std::vector<std::uint8_t>(size, 0xAB));
            total += size;
        }
        EXPECT_EQ(buffer.Length(), total);
        EXPECT_EQ(buffer.Capacity(), c.capacity);
        const std::vector<std::uint8_t> whole = buffer.TakeWholeBuffer();
        // Bytes past the written length must be zero because they are stored as padding; the 0xAB
        // filler makes written bytes easy to tell from padding.
        for (std::size_t i = total; i < whole.size(); ++i) {
            ASSERT_EQ(whole[i], 0) << "padding byte " << i;
        }
    }
}

TEST(NrbfWriter, LongKeysStillLeaveAPowerOfTwoBuffer) {
    // The key starts near byte 1,180 of a 2,048-byte buffer: written at once, its 3,000 bytes
    // would size the buffer to exactly 4,180 (then 8,360); the standard writer's 256-byte
    // pieces only ever double it.
    const Dictionary<bool> dictionary = AsInserted<bool>({{std::string(3000, 'k'), true}});
    // The key ends near byte 4,180, just past 4,096, so growing piece by piece takes the buffer
    // from 2,048 to 4,096 and then to 8,192.
    const std::vector<std::uint8_t> buffer = WriteDictionary(dictionary);
    EXPECT_EQ(buffer.size(), 8192u);
    auto read = ReadDictionary<bool>(buffer);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ((**read).pairs, dictionary.pairs);
}

TEST(NrbfWriter, KeysOfEveryLengthPrefixReadBackInAPowerOfTwoBuffer) {
    // Key lengths on both sides of the one- and two-byte length prefixes and of the 256-byte
    // piece, enough pairs that later ones cross several doublings of the buffer.
    std::vector<std::pair<std::string, std::int32_t>> entries;
    const std::size_t lengths[] = {0, 1, 127, 128, 255, 256, 257, 300, 40};
    for (int round = 0; round < 12; ++round) {
        for (std::size_t length : lengths) {
            std::string key(length, static_cast<char>('a' + round));
            // The running index keeps keys distinct, since length 0 would otherwise give the same
            // empty key in all 12 rounds. It also lengthens them: 127 letters with index 2 make
            // 128 bytes, the first length that needs a two-byte prefix.
            key += std::to_string(entries.size());
            entries.emplace_back(key, static_cast<std::int32_t>(entries.size()) * -7919);
        }
    }
    const Dictionary<std::int32_t> dictionary = AsInserted(entries);
    const std::vector<std::uint8_t> stream = StreamOf(dictionary);
    const std::vector<std::uint8_t> buffer = WriteDictionary(dictionary);
    // Finds the smallest power of two, from 256 up, that holds the stream. The 108 keys alone take
    // 16,582 bytes, so it ends at 32,768 or more.
    std::size_t capacity = 256;
    while (capacity < stream.size()) capacity *= 2;
    EXPECT_EQ(buffer.size(), capacity);
    ASSERT_GE(buffer.size(), stream.size());
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), buffer.begin()));
    EXPECT_EQ(TextOf(dictionary), engine::Base64::Encode(buffer));
    auto read = ReadDictionary<std::int32_t>(buffer);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ((**read).pairs, dictionary.pairs);
}

TEST(NrbfWriter, ADictionaryEmptiedAgainKeepsItsEmptyPairArray) {
    // After a clear the buckets stay, so the stream has a KeyValuePairs array of length 0.
    FlagDictionary<bool> flags;
    flags.Add("a", true);
    flags.Clear();
    // The add and the clear each count, giving version 2, and the 3 buckets from the first add
    // remain. A dictionary that never held anything has 0 buckets instead, as in the empty_bool
    // vector.
    const Dictionary<bool> cleared{flags.Version(), flags.HashSize(), {}};
    const std::vector<std::uint8_t> buffer = WriteDictionary(cleared);
    auto read = ReadDictionary<bool>(buffer);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_EQ(**read, cleared);
    EXPECT_EQ(buffer.size(), 2048u);  // 1,104 stream bytes, as the standard writer gives
}

}  // namespace
}  // namespace kuroha::nrbf
