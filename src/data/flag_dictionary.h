#pragma once
// A string-keyed dictionary that enumerates, counts versions and sizes its buckets exactly as
// the .NET Dictionary<string, V> that the save format was defined with (checked against
// Mono 6.8), so a saved flag dictionary comes out byte for byte the same.
//
// Storage mirrors .NET's entry array: each add takes the most recently freed slot (the free
// list is last-in, first-out) or else the next unused slot at the end; enumeration walks the
// slots in index order and skips the free ones. Removing "b" from [a, b, c] and adding "x"
// therefore enumerates a, x, c.
//
// Version(), like .NET's modification count, goes up by one (wrapping like a C# int) on:
//   - every add of a new key,
//   - every store through Set/AddOrReplace to an existing key, even of the same value
//     (.NET's indexer setter counts it),
//   - every Remove that found its key,
//   - every Clear, even of an empty dictionary.
// Reads (TryGet, Contains, iteration) and failed Add/Remove leave it unchanged.
//
// HashSize() is .NET's bucket count: 0 until the first add, then 3; when as many entries as
// buckets are held (no freed slot to reuse), the next add grows it to GetPrime(2 * count):
// 3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, ...
// Clear keeps the bucket count. That count is only a number here; lookups go through an index
// of its own (see the private part), sized for speed, not to match it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace kuroha {

namespace HashHelpers {
// .NET's HashHelpers.GetPrime: the first prime of its table not below minSize, else the
// first odd prime at or above minSize with (p - 1) % 101 != 0; minSize itself past int range.
int32_t GetPrime(int32_t minSize);
// .NET's HashHelpers.ExpandPrime: GetPrime(2 * oldSize), capped at 0x7FEFFFFD.
int32_t ExpandPrime(int32_t oldSize);
}  // namespace HashHelpers

template <typename V>
class FlagDictionary {
public:
    struct Entry {
        std::string key;
        V value{};
    };

private:
    // One place of .NET's entry array; a freed place links to the next freed one. The key's
    // hash is kept so that growing the index never hashes a key again.
    struct Slot {
        Entry entry;
        bool free = false;
        int32_t nextFree = -1;
        size_t hash = 0;
    };

public:
    class Iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = const Entry&;
        using pointer = const Entry*;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        reference operator*() const { return (*m_slots)[m_index].entry; }
        pointer operator->() const { return &(*m_slots)[m_index].entry; }
        Iterator& operator++() {
            ++m_index;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        friend class FlagDictionary;
        Iterator(const std::vector<Slot>* slots, size_t index)
            : m_slots(slots), m_index(index) {
            SkipFree();
        }
        void SkipFree() {
            while (m_slots != nullptr && m_index < m_slots->size() && (*m_slots)[m_index].free) {
                ++m_index;
            }
        }
        const std::vector<Slot>* m_slots = nullptr;
        size_t m_index = 0;
    };

    FlagDictionary() = default;
    FlagDictionary(const FlagDictionary&) = default;
    FlagDictionary& operator=(const FlagDictionary&) = default;
    // A dictionary moved from is left as a new, empty one.
    FlagDictionary(FlagDictionary&& other) noexcept { Swap(other); }
    FlagDictionary& operator=(FlagDictionary&& other) noexcept {
        FlagDictionary taken;
        taken.Swap(other);
        Swap(taken);
        return *this;
    }
    ~FlagDictionary() = default;

    // Like .NET's Dictionary(capacity): a capacity above 0 sets the buckets to GetPrime(capacity).
    explicit FlagDictionary(int32_t capacity) {
        if (capacity > 0) {
            m_hashSize = HashHelpers::GetPrime(capacity);
        }
    }

    // Rebuilds a dictionary from its saved members the way the save format's runtime does: the
    // buckets are sized GetPrime(hashSize), the pairs are added in order, then the saved version
    // is put back. That runtime drops the pairs when hashSize is 0; here they are added anyway
    // (growing as usual), so a damaged bucket count loses no flags. Fails on a negative hashSize
    // or a repeated key; the error text names the fault.
    static engine::Result<FlagDictionary> FromSaved(int32_t version, int32_t hashSize,
                                                    std::vector<std::pair<std::string, V>> pairs) {
        if (hashSize < 0) {
            return engine::Error{"negative bucket count " + std::to_string(hashSize)};
        }
        FlagDictionary result;
        if (hashSize > 0) {
            result.m_hashSize = HashHelpers::GetPrime(hashSize);
        }
        result.m_slots.reserve(pairs.size());
        result.ReserveIndex(pairs.size());
        for (auto& [key, value] : pairs) {
            const size_t hash = Hash(key);
            if (result.FindBucket(key, hash) != kNoBucket) {
                return engine::Error{"key \"" + key + "\" appears twice"};
            }
            result.Insert(std::move(key), std::move(value), hash);
        }
        result.m_version = version;
        return result;
    }

    // Adds the key or replaces its value (.NET's indexer setter). Counts one version either way.
    void Set(std::string_view key, V value) {
        const size_t hash = Hash(key);
        if (const size_t bucket = FindBucket(key, hash); bucket != kNoBucket) {
            m_slots[m_buckets[bucket]].entry.value = std::move(value);
            BumpVersion();
            return;
        }
        Insert(std::string(key), std::move(value), hash);
    }
    void AddOrReplace(std::string_view key, V value) { Set(key, std::move(value)); }

    // Adds a new key (.NET's Add); returns false and changes nothing when the key is present.
    bool Add(std::string key, V value) {
        const size_t hash = Hash(key);
        if (FindBucket(key, hash) != kNoBucket) {
            return false;
        }
        Insert(std::move(key), std::move(value), hash);
        return true;
    }

    // The stored value, or nothing when the key is absent; never adds.
    std::optional<V> TryGet(std::string_view key) const {
        const size_t bucket = FindBucket(key, Hash(key));
        if (bucket == kNoBucket) {
            return std::nullopt;
        }
        return m_slots[m_buckets[bucket]].entry.value;
    }
    bool Contains(std::string_view key) const { return FindBucket(key, Hash(key)) != kNoBucket; }

    // Frees the key's slot for the next add; false when the key is absent.
    bool Remove(std::string_view key) {
        const size_t bucket = FindBucket(key, Hash(key));
        if (bucket == kNoBucket) {
            return false;
        }
        const int32_t slot = m_buckets[bucket];
        EraseBucket(bucket);
        m_slots[slot].free = true;
        m_slots[slot].entry = Entry{};
        m_slots[slot].nextFree = m_freeList;
        m_freeList = slot;
        ++m_freeCount;
        BumpVersion();
        return true;
    }

    // Empties the dictionary; the bucket count stays as it was. Counts one version even when
    // there was nothing to clear, as the save format's runtime does.
    void Clear() {
        m_slots.clear();
        m_buckets.assign(m_buckets.size(), kEmpty);
        m_count = 0;
        m_freeList = -1;
        m_freeCount = 0;
        BumpVersion();
    }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    int32_t Version() const { return m_version; }
    int32_t HashSize() const { return m_hashSize; }

    Iterator begin() const { return Iterator(&m_slots, 0); }
    Iterator end() const { return Iterator(&m_slots, m_slots.size()); }

    // The pairs in enumeration order (what a save writes as its key/value list).
    std::vector<std::pair<std::string, V>> Pairs() const {
        std::vector<std::pair<std::string, V>> pairs;
        pairs.reserve(size());
        for (const Entry& entry : *this) {
            pairs.emplace_back(entry.key, entry.value);
        }
        return pairs;
    }

    // Equal when a save would write both the same way: same pairs in the same order, same
    // version and bucket count. Free slots left inside are not compared.
    bool operator==(const FlagDictionary& other) const {
        return m_version == other.m_version && m_hashSize == other.m_hashSize &&
               Pairs() == other.Pairs();
    }

private:
    // The index from keys to slots: open addressing with linear probing over a power-of-two
    // table of slot numbers, at most half full. Keys live in the slots only, so an entry costs
    // no allocation beyond its key's own.
    static constexpr int32_t kEmpty = -1;

    void Swap(FlagDictionary& other) noexcept {
        m_slots.swap(other.m_slots);
        m_buckets.swap(other.m_buckets);
        std::swap(m_count, other.m_count);
        std::swap(m_freeList, other.m_freeList);
        std::swap(m_freeCount, other.m_freeCount);
        std::swap(m_version, other.m_version);
        std::swap(m_hashSize, other.m_hashSize);
    }
    static constexpr size_t kNoBucket = static_cast<size_t>(-1);
    static constexpr size_t kMinBuckets = 16;

    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    size_t Mask() const { return m_buckets.size() - 1; }

    // The bucket that holds key, or kNoBucket.
    size_t FindBucket(std::string_view key, size_t hash) const {
        if (m_buckets.empty()) {
            return kNoBucket;
        }
        for (size_t bucket = hash & Mask();; bucket = (bucket + 1) & Mask()) {
            const int32_t slot = m_buckets[bucket];
            if (slot == kEmpty) {
                return kNoBucket;
            }
            const Slot& candidate = m_slots[static_cast<size_t>(slot)];
            if (candidate.hash == hash && candidate.entry.key == key) {
                return bucket;
            }
        }
    }

    void PlaceInIndex(int32_t slot) {
        size_t bucket = m_slots[static_cast<size_t>(slot)].hash & Mask();
        while (m_buckets[bucket] != kEmpty) {
            bucket = (bucket + 1) & Mask();
        }
        m_buckets[bucket] = slot;
    }

    // Makes room for count keys without regrowing the index.
    void ReserveIndex(size_t count) {
        size_t buckets = kMinBuckets;
        while (buckets < 2 * count) {
            buckets *= 2;
        }
        if (buckets <= m_buckets.size()) {
            return;
        }
        m_buckets.assign(buckets, kEmpty);
        for (size_t slot = 0; slot < m_slots.size(); ++slot) {
            if (!m_slots[slot].free) {
                PlaceInIndex(static_cast<int32_t>(slot));
            }
        }
    }

    // Empties a bucket, moving later keys of its probe run back so that every key stays
    // reachable from its home bucket without gaps (no tombstones to clean up later).
    void EraseBucket(size_t hole) {
        for (size_t next = (hole + 1) & Mask(); m_buckets[next] != kEmpty; next = (next + 1) & Mask()) {
            const size_t home = m_slots[static_cast<size_t>(m_buckets[next])].hash & Mask();
            // The key at next may fill the hole unless its home lies cyclically in (hole, next].
            const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                m_buckets[hole] = m_buckets[next];
                hole = next;
            }
        }
        m_buckets[hole] = kEmpty;
        --m_count;
    }

    void Insert(std::string key, V value, size_t hash) {
        ReserveIndex(m_count + 1);
        int32_t slot = 0;
        if (m_freeCount > 0) {
            slot = m_freeList;
            m_freeList = m_slots[slot].nextFree;
            --m_freeCount;
            m_slots[slot] = Slot{Entry{std::move(key), std::move(value)}, false, -1, hash};
        } else {
            if (m_hashSize == 0) {
                m_hashSize = HashHelpers::GetPrime(0);
            } else if (static_cast<int64_t>(m_slots.size()) >= m_hashSize) {
                m_hashSize = HashHelpers::ExpandPrime(static_cast<int32_t>(m_slots.size()));
            }
            slot = static_cast<int32_t>(m_slots.size());
            m_slots.push_back(Slot{Entry{std::move(key), std::move(value)}, false, -1, hash});
        }
        PlaceInIndex(slot);
        ++m_count;
        BumpVersion();
    }

    // C# int arithmetic wraps; do the same without signed overflow.
    void BumpVersion() { m_version = static_cast<int32_t>(static_cast<uint32_t>(m_version) + 1u); }

    std::vector<Slot> m_slots;      // used and freed slots, in .NET entry-array order
    std::vector<int32_t> m_buckets;  // slot numbers by key hash; kEmpty where none
    size_t m_count = 0;              // keys held
    int32_t m_freeList = -1;
    int32_t m_freeCount = 0;
    int32_t m_version = 0;
    int32_t m_hashSize = 0;
};

}  // namespace kuroha
