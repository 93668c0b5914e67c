#pragma once
// Shared vocabulary of the binary dictionary stream that the save keeps its two dictionaries in
// ([MS-NRBF], the .NET binary object-graph format): record and type codes, the type names the
// standard .NET writer records for Dictionary<string, bool> and Dictionary<string, int>, and the
// plain form of such a dictionary that the writer takes and the reader gives back.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kuroha::nrbf {

// Record kinds (the first byte of every record).
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member or array element is stored.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The assembly every type of these streams lives in; the standard writer spells it out inside
// each type name instead of writing a separate library record.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline constexpr std::string_view kDictionaryBaseName = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kKeyValuePairBaseName = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparerBaseName =
    "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kStringTypeName = "System.String";
inline constexpr std::string_view kBooleanTypeName = "System.Boolean";
inline constexpr std::string_view kInt32TypeName = "System.Int32";

// Member names of the dictionary and of its key/value pair records.
inline constexpr std::string_view kVersionMember = "Version";
inline constexpr std::string_view kComparerMember = "Comparer";
inline constexpr std::string_view kHashSizeMember = "HashSize";
inline constexpr std::string_view kKeyValuePairsMember = "KeyValuePairs";
inline constexpr std::string_view kKeyMember = "key";
inline constexpr std::string_view kValueMember = "value";

// The value types a saved dictionary may hold, and how the stream names them.
template <typename V>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr std::string_view kTypeName = kBooleanTypeName;
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Boolean;
    static constexpr std::string_view kShortName = "bool";
};

template <>
struct ValueTraits<std::int32_t> {
    static constexpr std::string_view kTypeName = kInt32TypeName;
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int32;
    static constexpr std::string_view kShortName = "int";
};

// A string-keyed dictionary as the stream holds it: the modification count, the bucket count
// and the pairs in enumeration order. A bucket count of 0 means the dictionary never held an
// entry, and the stream then has no pair array at all.
template <typename V>
struct Dictionary {
    std::int32_t version = 0;
    std::int32_t hashSize = 0;
    std::vector<std::pair<std::string, V>> pairs;

    bool operator==(const Dictionary&) const = default;
};

// "System.String, mscorlib, Version=..." : an assembly-qualified name of a core type.
std::string QualifiedCoreName(std::string_view typeName);
// "System.Collections.Generic.Dictionary`2[[System.String, ...],[System.Boolean, ...]]".
std::string DictionaryTypeName(std::string_view valueTypeName);
std::string KeyValuePairTypeName(std::string_view valueTypeName);
std::string ComparerTypeName();

}  // namespace kuroha::nrbf
