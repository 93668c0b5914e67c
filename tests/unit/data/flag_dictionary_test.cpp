#include "data/flag_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kuroha {
namespace {

std::vector<std::string> Keys(const FlagDictionary<bool>& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
    }
    return keys;
}

using Keyset = std::vector<std::string>;

// The expected values below were observed on the runtime that defines the save format
// (Mono 6.8's Dictionary<string, bool>) for the same sequence of calls.
TEST(FlagDictionary, RemovedSlotIsReusedByTheNextAddInPlace) {
    FlagDictionary<bool> flags;
    flags.Set("a", true);
    flags.Add("b", false);
    flags.Add("c", true);
    EXPECT_TRUE(flags.Remove("b"));
    EXPECT_EQ(Keys(flags), (Keyset{"a", "c"}));
    flags.Set("x", true);
    EXPECT_EQ(Keys(flags), (Keyset{"a", "x", "c"}));
}

TEST(FlagDictionary, FreedSlotsAreReusedLastFreedFirst) {
    FlagDictionary<bool> flags;
    for (const char* key : {"a", "x", "c"}) {
        flags.Set(key, true);
    }
    flags.Remove("a");
    flags.Remove("c");
    flags.Set("p", true);  // takes c's slot, freed last
    flags.Set("q", true);  // then a's slot
    EXPECT_EQ(Keys(flags), (Keyset{"q", "x", "p"}));
    flags.Set("r", true);  // no free slot left: appended, buckets grow 3 -> 7
    EXPECT_EQ(Keys(flags), (Keyset{"q", "x", "p", "r"}));
    EXPECT_EQ(flags.HashSize(), 7);
}

TEST(FlagDictionary, VersionCountsAddsReplacesRemovesAndClears) {
    FlagDictionary<bool> flags;
    EXPECT_EQ(flags.Version(), 0);
    flags.Set("a", true);
    EXPECT_EQ(flags.Version(), 1);
    flags.Set("a", true);  // same value stored again still counts
    EXPECT_EQ(flags.Version(), 2);
    EXPECT_FALSE(flags.Add("a", false));  // refused add changes nothing
    EXPECT_EQ(flags.Version(), 2);
    EXPECT_EQ(flags.TryGet("a"), true);
    EXPECT_FALSE(flags.Remove("missing"));
    EXPECT_TRUE(flags.Contains("a"));
    EXPECT_EQ(flags.Version(), 2);
    EXPECT_TRUE(flags.Remove("a"));
    EXPECT_EQ(flags.Version(), 3);
    flags.Clear();
    EXPECT_EQ(flags.Version(), 4);
    flags.Clear();  // clearing an empty dictionary counts too
    EXPECT_EQ(flags.Version(), 5);
}

TEST(FlagDictionary, ClearKeepsBucketCountAndRestartsSlots) {
    FlagDictionary<bool> flags;
    for (const char* key : {"a", "b", "c", "d"}) {
        flags.Set(key, true);
    }
    flags.Remove("b");
    flags.Clear();
    EXPECT_TRUE(flags.empty());
    EXPECT_EQ(flags.HashSize(), 7);
    flags.Set("n", false);
    flags.Set("m", true);
    EXPECT_EQ(Keys(flags), (Keyset{"n", "m"}));
    EXPECT_EQ(flags.TryGet("n"), false);
    EXPECT_EQ(flags.TryGet("b"), std::nullopt);
}

TEST(FlagDictionary, HashSizeFollowsThePrimeProgression) {
    // Entry count at which each bucket count first appears, observed on the save runtime.
    struct Step {
        int entries;
        int32_t hashSize;
    };
    const Step kSteps[] = {{1, 3},     {4, 7},     {8, 17},     {18, 37},    {38, 89},  {90, 197},
                           {198, 431}, {432, 919}, {920, 1931}, {1932, 4049}, {4050, 8419}};
    FlagDictionary<bool> flags;
    EXPECT_EQ(flags.HashSize(), 0);
    int added = 0;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.entries);
        while (added < step.entries - 1) {
            flags.Set("k" + std::to_string(added++), true);
        }
        EXPECT_LT(flags.HashSize(), step.hashSize);
        flags.Set("k" + std::to_string(added++), true);
        EXPECT_EQ(flags.HashSize(), step.hashSize);
    }
}

TEST(FlagDictionary, CapacityConstructorRoundsUpToAPrime) {
    EXPECT_EQ(FlagDictionary<bool>(0).HashSize(), 0);
    EXPECT_EQ(FlagDictionary<bool>(5).HashSize(), 7);
    EXPECT_EQ(FlagDictionary<bool>(5).Version(), 0);
}

TEST(HashHelpers, PrimesBeyondTheTableSkipThoseOneAboveAMultipleOf101) {
    EXPECT_EQ(HashHelpers::GetPrime(0), 3);
    EXPECT_EQ(HashHelpers::GetPrime(8), 11);
    EXPECT_EQ(HashHelpers::GetPrime(7199369), 7199369);
    const int32_t beyond = HashHelpers::GetPrime(7199370);
    EXPECT_GE(beyond, 7199370);
    EXPECT_NE((beyond - 1) % 101, 0);
    EXPECT_EQ(HashHelpers::ExpandPrime(3), 7);
    EXPECT_EQ(HashHelpers::ExpandPrime(431), 919);
    EXPECT_EQ(HashHelpers::ExpandPrime(0x40000000), 0x7FEFFFFD);
}

TEST(FlagDictionary, FromSavedRestoresVersionAndRoundsBucketsUp) {
    // What the save runtime gives for a saved a, c, d with version 5 and various bucket counts.
    struct Case {
        int32_t savedHashSize;
        int32_t hashSize;
    };
    for (const Case& c : {Case{7, 7}, Case{5, 7}, Case{2, 3}, Case{100, 107}}) {
        SCOPED_TRACE(c.savedHashSize);
        auto restored = FlagDictionary<bool>::FromSaved(5, c.savedHashSize,
                                                        {{"a", true}, {"c", true}, {"d", false}});
        ASSERT_TRUE(restored.Ok()) << restored.ErrorText();
        EXPECT_EQ(restored->Version(), 5);
        EXPECT_EQ(restored->HashSize(), c.hashSize);
        EXPECT_EQ(Keys(*restored), (Keyset{"a", "c", "d"}));
        for (const char* key : {"z", "y", "w", "u", "t"}) {
            restored->Set(key, true);
        }
        EXPECT_EQ(restored->Version(), 10);
        EXPECT_EQ(restored->HashSize(), c.savedHashSize == 100 ? 107 : 17);
    }
}

// The save runtime would drop the pairs of a stream whose bucket count is 0; losing flags to a
// damaged number is worse than growing the buckets, so they are kept.
TEST(FlagDictionary, FromSavedKeepsPairsWhenBucketCountIsZero) {
    auto restored = FlagDictionary<bool>::FromSaved(9, 0, {{"a", true}, {"b", false}});
    ASSERT_TRUE(restored.Ok());
    EXPECT_EQ(Keys(*restored), (Keyset{"a", "b"}));
    EXPECT_EQ(restored->HashSize(), 3);
    EXPECT_EQ(restored->Version(), 9);

    auto empty = FlagDictionary<bool>::FromSaved(0, 0, {});
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(*empty, FlagDictionary<bool>{});
}

TEST(FlagDictionary, FromSavedRejectsRepeatedKeysAndNegativeBuckets) {
    auto repeated = FlagDictionary<bool>::FromSaved(2, 3, {{"a", true}, {"a", false}});
    ASSERT_FALSE(repeated.Ok());
    EXPECT_NE(repeated.ErrorText().find("\"a\""), std::string::npos);
    EXPECT_FALSE(FlagDictionary<bool>::FromSaved(0, -1, {}).Ok());
}

TEST(FlagDictionary, EqualityComparesWhatASaveWrites) {
    FlagDictionary<int32_t> left;
    FlagDictionary<int32_t> right;
    left.Set("a", 1);
    right.Set("a", 1);
    EXPECT_EQ(left, right);
    right.Set("a", 1);  // same content, one version further
    EXPECT_NE(left, right);
    auto copy = FlagDictionary<int32_t>::FromSaved(right.Version(), right.HashSize(), right.Pairs());
    ASSERT_TRUE(copy.Ok());
    EXPECT_EQ(*copy, right);
}

TEST(FlagDictionary, VersionWrapsLikeACSharpInt) {
    auto restored = FlagDictionary<bool>::FromSaved(INT32_MAX, 3, {});
    ASSERT_TRUE(restored.Ok());
    restored->Set("a", true);
    EXPECT_EQ(restored->Version(), INT32_MIN);
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : text) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

// A long pseudo-random run of sets, adds, removes and clears, replayed against checkpoints
// taken from the save runtime running the same generator: version, bucket count, entry count
// and a hash of "key=value,..." in enumeration order.
TEST(FlagDictionary, RandomOperationsMatchTheSaveRuntime) {
    struct Checkpoint {
        int step;
        int32_t version;
        int32_t hashSize;
        size_t count;
        uint64_t orderHash;
    };
    const Checkpoint kCheckpoints[] = {
        {500, 386, 37, 16, 0x4e4c51e5942d1998ull},   {1000, 756, 37, 16, 0xbd485a60edd54d85ull},
        {1500, 1154, 37, 12, 0xeff01b626739c910ull}, {2000, 1499, 197, 121, 0x7b7d5ac7e24a0259ull},
        {2500, 1853, 197, 72, 0x252486ecb3402614ull}, {3000, 2186, 197, 21, 0x41f41789c5a25d96ull},
    };
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFFu;
    };
    FlagDictionary<int32_t> values;
    size_t checkpoint = 0;
    for (int step = 1; step <= 3000; ++step) {
        const uint32_t op = next() % 100;
        const std::string key = "k" + std::to_string(next() % (step < 1500 ? 40u : 400u));
        if (op < 55) {
            values.Set(key, step);
        } else if (op < 90) {
            values.Remove(key);
        } else if (op < 99) {
            values.Add(key, -step);
        } else {
            values.Clear();
        }
        if (step % 500 != 0) {
            continue;
        }
        const Checkpoint& expected = kCheckpoints[checkpoint++];
        SCOPED_TRACE(expected.step);
        std::string order;
        for (const auto& [name, value] : values) {
            order += (order.empty() ? "" : ",") + name + "=" + std::to_string(value);
        }
        EXPECT_EQ(values.Version(), expected.version);
        EXPECT_EQ(values.HashSize(), expected.hashSize);
        EXPECT_EQ(values.size(), expected.count);
        EXPECT_EQ(Fnv1a(order), expected.orderHash);
    }
}

// Every key looked up after every step of a run of sets, removes and clears, against a plain
// map: removing from the middle of a run of colliding keys must leave the others findable.
TEST(FlagDictionary, EveryKeyStaysFindableThroughAddsAndRemoves) {
    uint32_t state = 99;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFFu;
    };
    FlagDictionary<int32_t> values;
    std::map<std::string, int32_t> model;
    for (int step = 1; step <= 4000; ++step) {
        const std::string key = "key" + std::to_string(next() % (step < 2000 ? 24u : 300u));
        const uint32_t op = next() % 100;
        if (op < 55) {
            values.Set(key, step);
            model[key] = step;
        } else if (op < 99) {
            EXPECT_EQ(values.Remove(key), model.erase(key) == 1);
        } else {
            values.Clear();
            model.clear();
        }
        ASSERT_EQ(values.size(), model.size()) << "step " << step;
        for (uint32_t k = 0; k < 300; ++k) {
            const std::string probe = "key" + std::to_string(k);
            auto expected = model.find(probe);
            ASSERT_EQ(values.TryGet(probe), expected == model.end() ? std::nullopt : std::optional(expected->second))
                << probe << " at step " << step;
        }
    }
}

TEST(FlagDictionary, CopiesAreIndependentAndAMovedFromDictionaryIsEmpty) {
    FlagDictionary<bool> flags;
    for (int i = 0; i < 40; ++i) {
        flags.Set("flag" + std::to_string(i), i % 2 == 0);
    }
    FlagDictionary<bool> copy = flags;
    copy.Remove("flag3");
    copy.Set("extra", true);
    EXPECT_TRUE(flags.Contains("flag3"));
    EXPECT_FALSE(flags.Contains("extra"));
    EXPECT_EQ(flags.size(), 40u);

    FlagDictionary<bool> moved = std::move(flags);
    EXPECT_EQ(moved.size(), 40u);
    EXPECT_EQ(moved.TryGet("flag4"), true);
    EXPECT_TRUE(flags.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    flags.Set("again", true);
    EXPECT_EQ(Keys(flags), (Keyset{"again"}));
    moved = std::move(copy);
    EXPECT_TRUE(moved.Contains("extra"));
    EXPECT_EQ(moved.size(), 40u);
}

}  // namespace
}  // namespace kuroha
