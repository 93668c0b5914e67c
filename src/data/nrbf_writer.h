#pragma once
// Writes string-keyed dictionaries of booleans or 32-bit integers as binary dictionary streams,
// byte for byte as the standard .NET writer (BinaryFormatter into a new MemoryStream) does, so
// an independent reader sees the same dictionary and the same dictionary gives the same string.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/nrbf_common.h"

namespace kuroha::nrbf {

// A byte buffer that grows like .NET's MemoryStream: the capacity starts at 256 bytes and
// doubles whenever a write would overflow it; a write larger than double the capacity gets
// exactly the room it asks for. Bytes past the written length are zero.
class GrowableBuffer {
public:
    static constexpr std::size_t kInitialCapacity = 256;

    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view bytes);
    void WriteByte(std::uint8_t byte);
    void WriteInt32(std::int32_t value);  // little-endian

    std::size_t Length() const { return m_length; }
    std::size_t Capacity() const { return m_data.size(); }
    // The written bytes only.
    std::span<const std::uint8_t> Written() const { return {m_data.data(), m_length}; }
    // The whole capacity: the written bytes followed by zeros. Moves the storage out.
    std::vector<std::uint8_t> TakeWholeBuffer() { return std::move(m_data); }

private:
    void Reserve(std::size_t needed);

    std::vector<std::uint8_t> m_data;  // size() is the capacity
    std::size_t m_length = 0;
};

// Streams one dictionary pair by pair, so callers need not copy their entries first.
// Begin, then exactly pairCount calls of AddPair, then Finish.
template <typename V>
class DictionaryWriter {
public:
    // hashSize 0 writes the form of a dictionary that never held an entry (no pair array);
    // pairCount must then be 0.
    void Begin(std::int32_t version, std::int32_t hashSize, std::int32_t pairCount);
    void AddPair(std::string_view key, V value);
    // Ends the message; returns the whole buffer (stream, then zero padding to the capacity).
    std::vector<std::uint8_t> Finish();

    // The stream bytes written so far (for tests that look at the exact stream).
    std::span<const std::uint8_t> Written() const { return m_buffer.Written(); }

private:
    void WriteString(std::string_view text);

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
