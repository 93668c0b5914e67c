#include "data/nrbf_writer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/base64.h"

namespace kuroha::nrbf {

std::vector<std::uint8_t> GrowableBuffer::TakeWholeBuffer() {
    // Past the written length the room holds only the zeros it was made with.
    m_room.resize(m_capacity, 0);
    m_length = 0;
    m_capacity = 0;
    return std::move(m_room);
}

namespace {

// Bytes of the stream around the keys: the header and type records (about 1,100 bytes with the
// longest type names, about 1,300 with the first pair's layout) and each later pair's records
// without its key (at most 26 bytes).
constexpr std::size_t kStreamBytesBesideKeys = 1536;
constexpr std::size_t kPairBytesBesideKey = 26;

// Object ids as the standard writer hands them out: the dictionary is 1, its comparer 2, the
// pair array 3; then each pair (a value type, so a negative id) and its key string take turns.
constexpr std::int32_t kDictionaryId = 1;
constexpr std::int32_t kComparerId = 2;
constexpr std::int32_t kPairArrayId = 3;
constexpr std::int32_t kFirstPairId = -4;

// Indexes 0, 1, 2 give the pair ids -4, -6, -8 and the key ids 5, 7, 9. The doubling is done in 64
// bits so that it cannot overflow on the way.
std::int32_t PairId(std::int32_t index) { return static_cast<std::int32_t>(-4 - 2 * static_cast<std::int64_t>(index)); }
std::int32_t KeyStringId(std::int32_t index) { return static_cast<std::int32_t>(5 + 2 * static_cast<std::int64_t>(index)); }

template <typename V>
struct TypeNames {
    std::string dictionary = DictionaryTypeName(ValueTraits<V>::kTypeName);
    std::string comparer = ComparerTypeName();
    std::string pair = KeyValuePairTypeName(ValueTraits<V>::kTypeName);
    // Must stay below pair, since members are initialised in the order they are declared.
    std::string pairArray = pair + "[]";
};

template <typename V>
const TypeNames<V>& Names() {
    // Built on first use and once per value type, so adding pairs does not assemble the long names
    // again.
    static const TypeNames<V> names;
    return names;
}

}  // namespace

template <typename V>
void DictionaryWriter<V>::WriteString(std::string_view text) {
    // 7-bit encoded byte length, then the UTF-8 bytes.
    auto length = static_cast<std::uint32_t>(text.size());
    // Each byte holds seven bits, lowest first, and its top bit says that more follow: a length of
    // 300 gives AC 02. An empty text gives a single zero byte.
    while (length >= 0x80) {
        m_buffer.WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    m_buffer.WriteByte(static_cast<std::uint8_t>(length));
    // The standard writer hands long strings to its stream in pieces of at most 256 bytes, so
    // the buffer only ever doubles; one big write could size it exactly and change the padding.
    constexpr std::size_t kPiece = 256;
    // A text of 600 bytes goes out as 256, 256 and 88. The capacity is at least 256 by now, so a
    // piece can need at most twice of it.
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        m_buffer.Write(text.substr(at, kPiece));
    }
}

template <typename V>
void DictionaryWriter<V>::Begin(std::int32_t version, std::int32_t hashSize, std::int32_t pairCount,
                                std::size_t keyBytes) {
    assert(m_buffer.Length() == 0 && "DictionaryWriter::Begin called twice");
    m_buffer.Reserve(kStreamBytesBesideKeys + kPairBytesBesideKey * static_cast<std::size_t>(std::max(pairCount, 0)) +
                     keyBytes);
    assert((hashSize != 0 || pairCount == 0) && "a dictionary without buckets holds no pairs");
    const TypeNames<V>& names = Names<V>();
    const bool hasPairs = hashSize != 0;

    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    m_buffer.WriteInt32(kDictionaryId);  // root id
    m_buffer.WriteInt32(-1);             // header id
    m_buffer.WriteInt32(1);              // major version
    m_buffer.WriteInt32(0);              // minor version

    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    m_buffer.WriteInt32(kDictionaryId);
    WriteString(names.dictionary);
    m_buffer.WriteInt32(hasPairs ? 4 : 3);
    WriteString(kVersionMember);
    WriteString(kComparerMember);
    WriteString(kHashSizeMember);
    if (hasPairs) {
        WriteString(kKeyValuePairsMember);
    }
    m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
    m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
    if (hasPairs) {
        m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    }
    m_buffer.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    WriteString(names.comparer);
    m_buffer.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if (hasPairs) {
        WriteString(names.pairArray);
    }
    m_buffer.WriteInt32(version);
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::MemberReference));
    m_buffer.WriteInt32(kComparerId);
    m_buffer.WriteInt32(hashSize);
    if (hasPairs) {
        m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::MemberReference));
        m_buffer.WriteInt32(kPairArrayId);
    }

    // The default string comparer keeps no state: a class record without members.
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    m_buffer.WriteInt32(kComparerId);
    WriteString(names.comparer);
    m_buffer.WriteInt32(0);

    if (hasPairs) {
        m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryArray));
        m_buffer.WriteInt32(kPairArrayId);
        m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        m_buffer.WriteInt32(1);  // rank
        m_buffer.WriteInt32(pairCount);
        m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::SystemClass));
        WriteString(names.pair);
    }
    m_pairsLeft = pairCount;
    m_pairIndex = 0;
}

namespace {

std::uint8_t* PutInt32(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    at[0] = static_cast<std::uint8_t>(bits);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
    at[2] = static_cast<std::uint8_t>(bits >> 16);
    at[3] = static_cast<std::uint8_t>(bits >> 24);
    return at + 4;
}

}  // namespace

// A pair after the first with a key of at most one 256-byte piece, written as one write: its
// records (a class with an id, the key string, the value) are at most 281 bytes, so with a
// capacity of at least 512 the buffer grows exactly as the piece-by-piece writes would make it
// (it doubles once at most). False, with nothing written, for any other pair.
template <typename V>
bool DictionaryWriter<V>::WriteLaterPairAtOnce(std::string_view key, V value) {
    constexpr std::size_t kValueBytes = std::is_same_v<V, bool> ? 1 : 4;
    if (m_pairIndex == 0 || key.size() > 256 || m_buffer.Capacity() < 512) return false;
    const std::size_t lengthBytes = key.size() < 0x80 ? 1 : 2;
    std::uint8_t* at = m_buffer.Claim(9 + 5 + lengthBytes + key.size() + kValueBytes);
    *at++ = static_cast<std::uint8_t>(RecordType::ClassWithId);
    at = PutInt32(at, PairId(m_pairIndex));
    at = PutInt32(at, kFirstPairId);
    *at++ = static_cast<std::uint8_t>(RecordType::BinaryObjectString);
    at = PutInt32(at, KeyStringId(m_pairIndex));
    if (lengthBytes == 1) {
        *at++ = static_cast<std::uint8_t>(key.size());
    } else {
        *at++ = static_cast<std::uint8_t>(key.size() | 0x80);
        *at++ = static_cast<std::uint8_t>(key.size() >> 7);
    }
    if (!key.empty()) std::memcpy(at, key.data(), key.size());
    at += key.size();
    if constexpr (std::is_same_v<V, bool>) {
        *at = value ? 1 : 0;
    } else {
        PutInt32(at, value);
    }
    return true;
}

template <typename V>
void DictionaryWriter<V>::AddPair(std::string_view key, V value) {
    assert(m_pairsLeft > 0 && "more pairs than announced to DictionaryWriter::Begin");
    if (WriteLaterPairAtOnce(key, value)) {
        --m_pairsLeft;
        ++m_pairIndex;
        return;
    }
    if (m_pairIndex == 0) {
        // The first pair carries the pair type's layout; the others point back at it.
        m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        m_buffer.WriteInt32(kFirstPairId);
        WriteString(Names<V>().pair);
        m_buffer.WriteInt32(2);
        WriteString(kKeyMember);
        WriteString(kValueMember);
        m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::String));
        m_buffer.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
        m_buffer.WriteByte(static_cast<std::uint8_t>(ValueTraits<V>::kPrimitive));
    } else {
        m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::ClassWithId));
        m_buffer.WriteInt32(PairId(m_pairIndex));
        m_buffer.WriteInt32(kFirstPairId);
    }
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    m_buffer.WriteInt32(KeyStringId(m_pairIndex));
    WriteString(key);
    if constexpr (std::is_same_v<V, bool>) {
        m_buffer.WriteByte(value ? 1 : 0);
    } else {
        m_buffer.WriteInt32(value);
    }
    --m_pairsLeft;
    ++m_pairIndex;
}

template <typename V>
std::vector<std::uint8_t> DictionaryWriter<V>::Finish() {
    assert(m_pairsLeft == 0 && "fewer pairs than announced to DictionaryWriter::Begin");
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::MessageEnd));
    // The storage moves out with the result, so a writer serves for one dictionary.
    return m_buffer.TakeWholeBuffer();
}

template <typename V>
std::string DictionaryWriter<V>::FinishBase64() {
    assert(m_pairsLeft == 0 && "fewer pairs than announced to DictionaryWriter::Begin");
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return engine::Base64::EncodeZeroPadded(m_buffer.Written(), m_buffer.Capacity());
}

// The member bodies live in this file, so the value types that other files can link against are
// the two instantiated here.
template class DictionaryWriter<bool>;
template class DictionaryWriter<std::int32_t>;

namespace {

template <typename V>
std::vector<std::uint8_t> WriteAny(const Dictionary<V>& dictionary) {
    std::size_t keyBytes = 0;
    for (const auto& pair : dictionary.pairs) keyBytes += pair.first.size();
    DictionaryWriter<V> writer;
    writer.Begin(dictionary.version, dictionary.hashSize, static_cast<std::int32_t>(dictionary.pairs.size()), keyBytes);
    for (const auto& [key, value] : dictionary.pairs) {
        writer.AddPair(key, value);
    }
    return writer.Finish();
}

}  // namespace

std::vector<std::uint8_t> WriteDictionary(const Dictionary<bool>& dictionary) { return WriteAny(dictionary); }
std::vector<std::uint8_t> WriteDictionary(const Dictionary<std::int32_t>& dictionary) {
    return WriteAny(dictionary);
}

}  // namespace kuroha::nrbf
