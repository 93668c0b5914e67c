#pragma once
// Writes string-keyed dictionaries of booleans or 32-bit integers as binary dictionary streams,
// byte for byte as the standard .NET writer (BinaryFormatter into a new MemoryStream) does, so
// an independent reader sees the same dictionary and the same dictionary gives the same string.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/nrbf_common.h"

namespace kuroha::nrbf {

// A byte buffer that keeps the capacity .NET's MemoryStream would have: it starts at 256 bytes
// and doubles whenever a write would overflow it; a write larger than double the capacity gets
// exactly the room it asks for. Bytes past the written length are zero. That capacity is only
// counted: the storage holds the written bytes, sized once by Reserve, and the zeros exist only
// in TakeWholeBuffer's copy (or as the "A"s of Base64::EncodeZeroPadded).
class GrowableBuffer {
public:
    static constexpr std::size_t kInitialCapacity = 256;

    // Room for this many written bytes without another allocation (the counted capacity stays).
    void Reserve(std::size_t bytes) {
        if (bytes > m_room.size()) m_room.resize(bytes);
    }

    void Write(std::span<const std::uint8_t> bytes) {
        std::uint8_t* at = Claim(bytes.size());
        if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    }
    void Write(std::string_view bytes) {
        Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    void WriteByte(std::uint8_t byte) { *Claim(1) = byte; }
    void WriteInt32(std::int32_t value) {  // little-endian
        const auto bits = static_cast<std::uint32_t>(value);
        std::uint8_t* at = Claim(4);
        at[0] = static_cast<std::uint8_t>(bits);
        at[1] = static_cast<std::uint8_t>(bits >> 8);
        at[2] = static_cast<std::uint8_t>(bits >> 16);
        at[3] = static_cast<std::uint8_t>(bits >> 24);
    }

    // Room for bytes more at the end, counted as one write of that many bytes; returns where
    // they go (valid until the next write).
    std::uint8_t* Claim(std::size_t bytes) {
        const std::size_t needed = m_length + bytes;
        if (needed > m_capacity) m_capacity = std::max({needed, kInitialCapacity, m_capacity * 2});
        if (needed > m_room.size()) m_room.resize(std::max(needed, m_room.size() * 2));
        std::uint8_t* at = m_room.data() + m_length;
        m_length = needed;
        return at;
    }

    std::size_t Length() const { return m_length; }
    std::size_t Capacity() const { return m_capacity; }
    // The written bytes only.
    std::span<const std::uint8_t> Written() const { return {m_room.data(), m_length}; }
    // The whole capacity: the written bytes followed by zeros. Moves the storage out.
    std::vector<std::uint8_t> TakeWholeBuffer();

private:
    std::vector<std::uint8_t> m_room;  // the written bytes, then zeros never written
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;        // the stream's capacity as .NET counts it
};

// Streams one dictionary pair by pair, so callers need not copy their entries first.
// Begin, then exactly pairCount calls of AddPair, then Finish.
template <typename V>
class DictionaryWriter {
public:
    // hashSize 0 writes the form of a dictionary that never held an entry (no pair array);
    // pairCount must then be 0.
    // keyBytes, the keys' total length, lets the buffer be sized once; 0 if not known.
    void Begin(std::int32_t version, std::int32_t hashSize, std::int32_t pairCount, std::size_t keyBytes = 0);
    void AddPair(std::string_view key, V value);
    // Ends the message; returns the whole buffer (stream, then zero padding to the capacity).
    std::vector<std::uint8_t> Finish();
    // Ends the message; returns the whole buffer in Base64, as the game stores it. Only the written
    // bytes are encoded: the padding's zeros are known.
    std::string FinishBase64();

    // The stream bytes written so far (for tests that look at the exact stream).
    std::span<const std::uint8_t> Written() const { return m_buffer.Written(); }

private:
    void WriteString(std::string_view text);
    bool WriteLaterPairAtOnce(std::string_view key, V value);

    GrowableBuffer m_buffer;
    std::int32_t m_pairsLeft = 0;
    std::int32_t m_pairIndex = 0;
};

extern template class DictionaryWriter<bool>;
extern template class DictionaryWriter<std::int32_t>;

// The whole buffer of the dictionary's stream (stream, then zeros up to the capacity).
std::vector<std::uint8_t> WriteDictionary(const Dictionary<bool>& dictionary);
std::vector<std::uint8_t> WriteDictionary(const Dictionary<std::int32_t>& dictionary);

}  // namespace kuroha::nrbf
