#pragma once
// The object graph of one binary dictionary stream, as read record by record: every object the
// stream defines, by id, with references left as ids. The dictionary reader interprets it; this
// layer knows the record formats only, not what a dictionary looks like.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data/nrbf_common.h"
#include "platform/result.h"

namespace kuroha::nrbf {

// A primitive value as its raw bits (little-endian, zero-extended); Char and Decimal are only
// stepped over, their value is not kept.
struct Primitive {
    PrimitiveType type = PrimitiveType::Null;
    std::uint64_t bits = 0;
};

// A member or array element: null, a primitive, or the id of an object defined in the stream.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    std::int32_t objectId = 0;
};

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

// The layout of a class record, shared by every later record that refers to it by id.
struct ClassLayout {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no type information
    bool hasTypes = false;
};

// Member values live in ObjectGraph::values, one block per object, in member order.
struct ClassObject {
    std::size_t layout = 0;      // index into ObjectGraph::layouts
    std::size_t firstValue = 0;  // index into ObjectGraph::values
};

struct ArrayObject {
    std::vector<Value> elements;  // all dimensions flattened, in stream order
};

struct StringObject {
    std::string_view text;  // the stream's UTF-8 bytes as they stand, inside the bytes parsed
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

// Where each object id's object stands in ObjectGraph::objects. Streams number their objects
// densely (reference objects upwards from 1, value-type records downwards from -1), so ids up to
// a bound go straight into two tables; ids past it, which only a strange stream uses, go into a
// hash map. The bound keeps a hostile id from costing more memory than the stream's own size.
class ObjectIndex {
public:
    void SetDenseLimit(std::size_t limit) { m_denseLimit = limit; }

    // False when the id has an object already.
    bool Add(std::int32_t id, std::size_t index);
    // The object's place, or kNone.
    std::size_t Find(std::int32_t id) const;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    // The dense table of the id's sign and the place in it; nullptr past the bound.
    std::vector<std::uint32_t>* DenseSlot(std::int32_t id, std::size_t& at);

    std::size_t m_denseLimit = 0;
    std::vector<std::uint32_t> m_positive;  // [id - 1]: place + 1, 0 for none
    std::vector<std::uint32_t> m_negative;  // [-id - 1]
    std::unordered_map<std::int32_t, std::size_t> m_sparse;
};

// Strings are views into the parsed bytes: the graph is only valid while they are.
struct ObjectGraph {
    std::int32_t rootId = 0;
    std::size_t endOffset = 0;  // bytes read, message end included
    std::vector<ClassLayout> layouts;
    std::vector<Value> values;    // the member values of every class object
    std::vector<Object> objects;  // in the order the stream defines them
    ObjectIndex index;            // object id -> place in objects

    const Value& MemberValue(const ClassObject& object, std::size_t member) const {
        return values[object.firstValue + member];
    }

    // Nothing when the stream defines no object with that id.
    const Object* Find(std::int32_t id) const {
        const std::size_t at = index.Find(id);
        return at == ObjectIndex::kNone ? nullptr : &objects[at];
    }
};

// Limits that keep a hostile stream from costing more than a real save ever could.
inline constexpr std::size_t kMaxArrayElements = std::size_t{1} << 20;  // over all arrays
inline constexpr int kMaxNesting = 64;

// Reads the records from the start of bytes up to the message end. Fails on a truncated or
// malformed stream, an id defined twice, or a stream past the limits above.
engine::Result<ObjectGraph> ParseObjectGraph(std::span<const std::uint8_t> bytes);

}  // namespace kuroha::nrbf
