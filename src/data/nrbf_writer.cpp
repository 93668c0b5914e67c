/*
 * Turns a string-keyed dictionary into a binary dictionary stream inside a buffer whose capacity
 * is part of the result. Begin writes the header, the dictionary's class record, its comparer and
 * the opening of the pair array; AddPair then appends one array element per call, and Finish
 * closes the message and hands the buffer over. Records refer to each other by object id, and the
 * pair and key ids follow from the pair's index alone. The buffer, the count of pairs left and the
 * pair index carry the state from call to call.
 */
#include "data/nrbf_writer.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <type_traits>

namespace kuroha::nrbf {

// The new capacity is the largest of the need, 256 and twice the old capacity: from 256 bytes, a
// need of 257 gives 512 and a need of 600 gives 600. The resize fills with zeros, which is where
// the padding after the stream comes from.
void GrowableBuffer::Reserve(std::size_t needed) {
    if (needed <= m_data.size()) {
        return;
    }
    std::size_t capacity = std::max(needed, kInitialCapacity);
    capacity = std::max(capacity, m_data.size() * 2);
    m_data.resize(capacity, 0);
}

void GrowableBuffer::Write(std::span<const std::uint8_t> bytes) {
    // Room comes first, because growing may move the storage and the copy's target is taken from
    // it afterwards.
    Reserve(m_length + bytes.size());
    std::copy(bytes.begin(), bytes.end(), m_data.begin() + static_cast<std::ptrdiff_t>(m_length));
    m_length += bytes.size();
}

void GrowableBuffer::Write(std::string_view bytes) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void GrowableBuffer::WriteByte(std::uint8_t byte) {
    Reserve(m_length + 1);
    m_data[m_length++] = byte;
}

void GrowableBuffer::WriteInt32(std::int32_t value) {
    // Shifting the unsigned bits gives the same byte order on every host and handles negative
    // values: -2 becomes FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    Write(bytes);
}

namespace {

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
void DictionaryWriter<V>::Begin(std::int32_t version, std::int32_t hashSize, std::int32_t pairCount) {
    assert(m_buffer.Length() == 0 && "DictionaryWriter::Begin called twice");
    assert((hashSize != 0 || pairCount == 0) && "a dictionary without buckets holds no pairs");
    const TypeNames<V>& names = Names<V>();
    // Decided by hashSize and not by pairCount: a dictionary with buckets but no pairs still gets
    // its array, with length 0.
    const bool hasPairs = hashSize != 0;

    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    m_buffer.WriteInt32(kDictionaryId);  // root id
    m_buffer.WriteInt32(-1);             // header id
    m_buffer.WriteInt32(1);              // major version
    m_buffer.WriteInt32(0);              // minor version

    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    m_buffer.WriteInt32(kDictionaryId);
    WriteString(names.dictionary);
    // This count must agree with the names, the type bytes and the values below, because a reader
    // uses it to know how many of each to expect.
    m_buffer.WriteInt32(hasPairs ? 4 : 3);
    WriteString(kVersionMember);
    WriteString(kComparerMember);
    WriteString(kHashSizeMember);
    if (hasPairs) {
        WriteString(kKeyValuePairsMember);
    }
    // All type bytes come first, then the extra type information in the same member order, then
    // the values. The order within each group has to match the names above.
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
    // The comparer and the pair array are written as references here; their own records follow
    // this one under the ids named.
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
    // AddPair counts this down to zero, which Finish expects, and takes index 0 as the sign to
    // write the layout.
    m_pairsLeft = pairCount;
    m_pairIndex = 0;
}

template <typename V>
void DictionaryWriter<V>::AddPair(std::string_view key, V value) {
    assert(m_pairsLeft > 0 && "more pairs than announced to DictionaryWriter::Begin");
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
        // Names the first pair's record as the source of the layout, so member names and types are
        // not repeated.
        m_buffer.WriteInt32(kFirstPairId);
    }
    m_buffer.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    m_buffer.WriteInt32(KeyStringId(m_pairIndex));
    WriteString(key);
    // The value has no record byte of its own, since the layout already gives its primitive type:
    // one byte for a boolean, four for an integer.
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

// The member bodies live in this file, so the value types that other files can link against are
// the two instantiated here.
template class DictionaryWriter<bool>;
template class DictionaryWriter<std::int32_t>;

namespace {

template <typename V>
std::vector<std::uint8_t> WriteAny(const Dictionary<V>& dictionary) {
    DictionaryWriter<V> writer;
    writer.Begin(dictionary.version, dictionary.hashSize, static_cast<std::int32_t>(dictionary.pairs.size()));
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
