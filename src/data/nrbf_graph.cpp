/*
 * Decodes one binary record stream into an ObjectGraph in a single forward pass. Run reads the
 * header fields, then calls ReadRecord until the message end; ReadRecord picks a reader by the
 * record's code, and class and array readers call back into it for nested records, with depth
 * counting the levels. The readers share the position m_pos, the first error text and the budget
 * of array elements. Finished objects enter the graph through Define, while class layouts are
 * registered earlier, before the values that may need them. References are stored as ids and not
 * followed here.
 */
#include "data/nrbf_graph.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kuroha::nrbf {

// Maps ids 1, 2, 3 to places 0, 1, 2 of the positive table and -1, -2, -3 to the same places of
// the negative one. Id 0 gives -1, which wraps to the largest size_t and so lands past the limit,
// in the sparse map.
std::vector<std::uint32_t>* ObjectIndex::DenseSlot(std::int32_t id, std::size_t& at) {
    // Computed in 64 bits: -INT32_MIN does not fit an int32.
    const std::int64_t wide = id;
    at = static_cast<std::size_t>(wide > 0 ? wide - 1 : -wide - 1);
    if (at >= m_denseLimit) {
        return nullptr;
    }
    return id > 0 ? &m_positive : &m_negative;
}

// The dense limit has to be set before the first Add. An id stored in the sparse map under a low
// limit would be looked for in the dense tables once the limit is raised, and not be found.
bool ObjectIndex::Add(std::int32_t id, std::size_t index) {
    std::size_t at = 0;
    std::vector<std::uint32_t>* table = DenseSlot(id, at);
    if (table == nullptr) {
        return m_sparse.emplace(id, index).second;
    }
    if (at >= table->size()) {
        // Doubling, so a stream that counts its ids up one by one grows the table a few times only.
        table->resize(std::min(m_denseLimit, std::max(at + 1, table->size() * 2)), 0);
    }
    // In range after the resize: at is below the limit here, and the new size is at least at + 1
    // unless the limit cuts it. With 4 slots, id 5 gives at 4 and the table grows to 8.
    std::uint32_t& slot = (*table)[at];
    if (slot != 0) {
        return false;
    }
    // Stored one higher so that 0 can mean a free slot; place 0 is kept as 1.
    slot = static_cast<std::uint32_t>(index + 1);
    return true;
}

std::size_t ObjectIndex::Find(std::int32_t id) const {
    // The same mapping as in DenseSlot, which is not const; the two must change together, or ids
    // are filed in one place and sought in another.
    const std::int64_t wide = id;
    const auto at = static_cast<std::size_t>(wide > 0 ? wide - 1 : -wide - 1);
    if (at >= m_denseLimit) {
        auto found = m_sparse.find(id);
        return found == m_sparse.end() ? kNone : found->second;
    }
    const std::vector<std::uint32_t>& table = id > 0 ? m_positive : m_negative;
    // A dense table grows only on demand, so a place past its end means the id was never added,
    // just as a 0 slot does.
    return at < table.size() && table[at] != 0 ? table[at] - 1 : kNone;
}

namespace {

constexpr std::int32_t kMaxRank = 32;

// Tested before a raw byte is cast to PrimitiveType. Null and String pass as known codes; where a
// value is needed they are turned away by their MinPrimitiveSize of 0.
bool IsKnownPrimitive(std::uint8_t code) {
    return code >= 1 && code <= 18 && code != 4;
}

// Smallest number of bytes a primitive of this type takes; 0 for types that cannot be values.
std::size_t MinPrimitiveSize(PrimitiveType type) {
    // For the fixed-width types this is the exact size, and ReadPrimitive relies on that to know
    // how many bytes to take. Only Char and Decimal vary in length, and ReadPrimitive handles them
    // before it asks.
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Null:
        case PrimitiveType::String:
            return 0;
    }
    // Reached only by a value that is no enumerator; it counts as unusable too.
    return 0;
}

// Bytes that follow a UTF-8 lead byte; 4 (impossible) for a byte that cannot lead.
std::size_t Utf8TrailCount(std::uint8_t lead) {
    if (lead < 0x80) return 0;
    // 0x80 to 0xBF are continuation bytes, which cannot start a character.
    if (lead < 0xC0) return 4;
    if (lead < 0xE0) return 1;
    // For example 0xE2 leads a character of three bytes, so two more follow.
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    return 4;
}

// Where a record stands decides which kinds may appear there.
enum class Place { TopLevel, Member, Element };

// Serves one stream: the position only moves on, and Run moves the graph out at the end. The read
// methods return false on failure and leave the text in m_error.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    engine::Result<ObjectGraph> Run();
    // Room for the objects and values of a dictionary stream of this size, to spare regrowing.
    // Every object record takes at least 6 bytes, so no sane stream numbers past that bound.
    void Reserve() {
        // Estimates only; a stream with more objects or values than this just makes the vectors
        // grow.
        m_graph.objects.reserve(m_bytes.size() / 16);
        m_graph.values.reserve(m_bytes.size() / 12);
        // The smallest object record is an empty string: one byte of code, four of id, one of
        // length. A stream of 600 bytes gets 116 dense ids for each sign.
        m_graph.index.SetDenseLimit(m_bytes.size() / 6 + 16);
        // Layouts are few, but they are filed under object ids, so one with an id past 64 goes
        // into the hash map.
        m_layoutById.SetDenseLimit(64);
    }

private:
    // Gives false in every case, so a check can end in "|| Fail(...)" and be returned as it is.
    bool Fail(std::string_view what);
    // Cannot wrap, because m_pos moves forward only after Need has confirmed the bytes.
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    bool Need(std::size_t count);
    bool ReadByte(std::uint8_t& out);
    bool ReadInt32(std::int32_t& out);
    bool ReadLength(std::int32_t& out);  // an int32 that must not be negative
    bool ReadString(std::string_view& out);
    bool ReadPrimitiveType(PrimitiveType& out);
    bool ReadPrimitive(PrimitiveType type, Primitive& out);

    // Reads one record that stands for a value. In an array a run of nulls may stand for many
    // elements: nullRun then says how many, otherwise it is 0.
    bool ReadRecord(Place place, Value& out, std::int32_t& nullRun, int depth);
    bool ReadStringRecord(Value& out);
    bool ReadNullRun(RecordType type, std::int32_t& nullRun);
    bool ReadClass(RecordType type, Value& out, int depth);
    bool ReadClassHeader(RecordType type, std::int32_t& objectId, std::size_t& layout);
    bool ReadMemberTypes(ClassLayout& layout);
    bool ReadTypedValue(const MemberType& type, Value& out, int depth);
    bool ReadBinaryArray(Value& out, int depth);
    bool ReadSingleArray(RecordType type, Value& out, int depth);
    bool ReadElements(std::int64_t count, const MemberType& type, std::vector<Value>& out, int depth);
    // Files a finished object under its id; takes it by value so that callers can move large
    // element lists in.
    bool Define(std::int32_t id, Object object);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
    // One budget for all arrays together; ReadElements takes each array's count off it before
    // reading.
    std::size_t m_elementsLeft = kMaxArrayElements;
    ObjectGraph m_graph;
    ObjectIndex m_layoutById;  // class layout id -> index into m_graph.layouts
};

bool Parser::Fail(std::string_view what) {
    // Only the first fault is kept, since it lies nearest the cause. The position is where reading
    // stands, often just behind the field at fault.
    if (m_error.empty()) {
        m_error = std::string(what) + " at byte " + std::to_string(m_pos);
    }
    return false;
}

bool Parser::Need(std::size_t count) {
    // Compares against what is left instead of adding count to m_pos, so a huge count cannot
    // overflow the sum.
    return count <= Left() || Fail("the stream ends early");
}

bool Parser::ReadByte(std::uint8_t& out) {
    if (!Need(1)) {
        return false;
    }
    out = m_bytes[m_pos++];
    return true;
}

bool Parser::ReadInt32(std::int32_t& out) {
    if (!Need(4)) {
        return false;
    }
    // Written out byte by byte, which the compiler turns into one load; a loop it did not.
    const std::uint8_t* at = m_bytes.data() + m_pos;
    // Lowest byte first, whatever the byte order of the machine: 2A 01 00 00 gives 42 + 256 = 298.
    // The bytes are widened to unsigned before shifting, as a set top bit would otherwise be
    // shifted into the sign of an int.
    const std::uint32_t bits = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                               static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    m_pos += 4;
    out = static_cast<std::int32_t>(bits);
    return true;
}

bool Parser::ReadLength(std::int32_t& out) {
    // Callers turn the result into a size or multiply with it, so a negative number has to stop
    // here.
    return ReadInt32(out) && (out >= 0 || Fail("negative count"));
}

bool Parser::ReadString(std::string_view& out) {
    // 7-bit encoded length: at most five bytes, and no more than 31 bits in all.
    std::uint32_t length = 0;
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows.
    // AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte)) {
            return false;
        }
        // The fifth byte may add only three bits (28 + 3 = 31). The mask also covers the
        // continuation bit, so a sixth byte is never read and the shift stays within 32 bits.
        if (shift == 28 && (byte & 0xF8) != 0) {
            return Fail("string length out of range");
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (!Need(length)) {
        return false;
    }
    // A view into the input, not a copy; whoever wants to keep the text beyond the input has to
    // copy it.
    out = std::string_view(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
    m_pos += length;
    return true;
}

bool Parser::ReadPrimitiveType(PrimitiveType& out) {
    std::uint8_t code = 0;
    if (!ReadByte(code)) {
        return false;
    }
    if (!IsKnownPrimitive(code)) {
        return Fail("unknown primitive type " + std::to_string(code));
    }
    out = static_cast<PrimitiveType>(code);
    return true;
}

// Reads a bare value with no record code in front. The type must be known already, from a class
// layout, an array header or the byte just before.
bool Parser::ReadPrimitive(PrimitiveType type, Primitive& out) {
    out.type = type;
    out.bits = 0;
    if (type == PrimitiveType::Char) {
        // One UTF-8 encoded character; its length follows from the lead byte.
        std::uint8_t lead = 0;
        if (!ReadByte(lead)) {
            return false;
        }
        const std::size_t more = Utf8TrailCount(lead);
        if (more > 3) {
            return Fail("malformed character");
        }
        if (!Need(more)) {
            return false;
        }
        m_pos += more;
        return true;
    }
    // A decimal stands in the stream as length-prefixed text, so stepping over it means reading a
    // string.
    if (type == PrimitiveType::Decimal) {
        std::string_view text;
        return ReadString(text);
    }
    const std::size_t size = MinPrimitiveSize(type);
    // Null and String end up here when a typed primitive record names them, as that path checks
    // only that the code is known.
    if (size == 0) {
        return Fail("a value cannot have primitive type " + std::to_string(static_cast<int>(type)));
    }
    if (!Need(size)) {
        return false;
    }
    const std::uint8_t* at = m_bytes.data() + m_pos;
    for (std::size_t i = 0; i < size; ++i) {
        // The upper bits stay 0 even for negative numbers: an Int16 of FE FF becomes 65534, not
        // -2. Whoever uses the bits must narrow them to the type's width first to get the sign
        // back.
        out.bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    }
    m_pos += size;
    return true;
}

// Class and array readers call this after their contents, so nested objects come before the one
// that holds them. An array with id 2 holding an inline string with id 3 puts the string at place
// 0 and the array at place 1.
bool Parser::Define(std::int32_t id, Object object) {
    if (id == 0) {
        return Fail("object id 0");
    }
    // The size before the push_back is the place the object is about to take; the two steps must
    // stay together in this order.
    if (!m_graph.index.Add(id, m_graph.objects.size())) {
        return Fail("object id " + std::to_string(id) + " defined twice");
    }
    m_graph.objects.push_back(std::move(object));
    return true;
}

bool Parser::ReadStringRecord(Value& out) {
    std::int32_t id = 0;
    std::string_view text;
    if (!ReadInt32(id) || !ReadString(text) || !Define(id, StringObject{text})) {
        return false;
    }
    // ReadRecord has already cleared out, so kind and id are all there is to set.
    out.kind = Value::Kind::Object;
    out.objectId = id;
    return true;
}

bool Parser::ReadNullRun(RecordType type, std::int32_t& nullRun) {
    // The two record types differ only in the width of the count: one byte or an int32.
    if (type == RecordType::ObjectNullMultiple256) {
        std::uint8_t shortRun = 0;
        if (!ReadByte(shortRun)) {
            return false;
        }
        nullRun = shortRun;
    } else if (!ReadInt32(nullRun)) {
        return false;
    }
    // ReadElements takes a run of 0 to mean an ordinary element, so an empty run would be counted
    // as one null if it got through.
    return nullRun > 0 || Fail("empty run of nulls");
}

bool Parser::ReadRecord(Place place, Value& out, std::int32_t& nullRun, int depth) {
    // Bounds the recursion and with it the call stack. Top-level records have depth 0 and each
    // nested record adds one, so depth 64 is still read and 65 fails.
    if (depth > kMaxNesting) {
        return Fail("objects nested too deeply");
    }
    out = Value{};
    nullRun = 0;
    // Loops only over library records, which may stand in front of the record that is really
    // wanted; every other case returns.
    for (;;) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) {
            return false;
        }
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryLibrary: {
                // Names the assembly of a later class record; no object of its own.
                std::int32_t libraryId = 0;
                std::string_view name;
                if (!ReadInt32(libraryId) || !ReadString(name)) {
                    return false;
                }
                // Goes on with the enclosing loop, not the switch, and reads the next record's
                // code.
                continue;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(type, out, depth);
            case RecordType::BinaryObjectString:
                return ReadStringRecord(out);
            case RecordType::BinaryArray:
                return ReadBinaryArray(out, depth);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadSingleArray(type, out, depth);
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType primitive{};
                if (place == Place::TopLevel) {
                    return Fail("a primitive outside any object");
                }
                if (!ReadPrimitiveType(primitive) || !ReadPrimitive(primitive, out.primitive)) {
                    return false;
                }
                out.kind = Value::Kind::Primitive;
                return true;
            }
            case RecordType::MemberReference:
                if (place == Place::TopLevel) {
                    return Fail("a reference outside any object");
                }
                // The target is not looked up, since the stream may define it later or not at all.
                // That is for the user of the graph to check.
                if (!ReadInt32(out.objectId)) {
                    return false;
                }
                out.kind = Value::Kind::Object;
                return out.objectId != 0 || Fail("reference to object id 0");
            case RecordType::ObjectNull:
                // out was reset above and is a null already.
                return place != Place::TopLevel || Fail("a null outside any object");
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                // out stays null here as well; ReadElements copies it once for every element of
                // the run.
                return place == Place::Element ? ReadNullRun(type, nullRun) : Fail("a run of nulls outside an array");
            case RecordType::SerializedStreamHeader:
            case RecordType::MessageEnd:
                // Steps back over the code, so the position in the error is that of the record
                // itself. Run consumes the message end on its own, which is why one met here is
                // out of place.
                --m_pos;
                return Fail("unexpected record type " + std::to_string(code));
        }
        // The switch has no default, so codes that match no enumerator arrive here.
        --m_pos;
        return Fail("unknown record type " + std::to_string(code));
    }
}

// The caller sizes memberNames first, as its length is the number of types to read. The stream
// holds all type codes together and then the details in the same order, hence two passes: for a
// Primitive and a Class member, two codes, then the primitive's type, then the class name and
// library id.
bool Parser::ReadMemberTypes(ClassLayout& layout) {
    const std::size_t count = layout.memberNames.size();
    // Each member has one code byte, so this also bounds the resize below by the size of the
    // stream.
    if (!Need(count)) {
        return false;
    }
    layout.memberTypes.resize(count);
    for (MemberType& member : layout.memberTypes) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) {
            return false;
        }
        // PrimitiveArray has the highest code; the range is tested before the cast, so the switch
        // below meets enumerators only.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("unknown member type " + std::to_string(code));
        }
        member.binaryType = static_cast<BinaryType>(code);
    }
    for (MemberType& member : layout.memberTypes) {
        std::string_view className;
        std::int32_t libraryId = 0;
        switch (member.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!ReadPrimitiveType(member.primitive)) {
                    return false;
                }
                // Keeps out Null and String, so later code can count on a declared primitive type
                // having a size above 0.
                if (MinPrimitiveSize(member.primitive) == 0) {
                    return Fail("a member cannot have primitive type " +
                                std::to_string(static_cast<int>(member.primitive)));
                }
                break;
            case BinaryType::SystemClass:
                // Class names and library ids are read only to get past them; the layout does not
                // keep them.
                if (!ReadString(className)) {
                    return false;
                }
                break;
            case BinaryType::Class:
                if (!ReadString(className) || !ReadInt32(libraryId)) {
                    return false;
                }
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }
    layout.hasTypes = true;
    return true;
}

bool Parser::ReadClassHeader(RecordType type, std::int32_t& objectId, std::size_t& layout) {
    // This record brings no layout of its own but names the object whose record did. The other
    // types spell the layout out and file it under their own object id.
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!ReadInt32(objectId) || !ReadInt32(metadataId)) {
            return false;
        }
        layout = m_layoutById.Find(metadataId);
        if (layout == ObjectIndex::kNone) {
            return Fail("reference to the unknown class layout " + std::to_string(metadataId));
        }
        return true;
    }
    ClassLayout info;
    std::string_view name;
    std::int32_t memberCount = 0;
    if (!ReadInt32(objectId) || !ReadString(name) || !ReadLength(memberCount)) {
        return false;
    }
    info.name = name;
    // Each name takes at least its length byte, so a larger count cannot be met. Tested before the
    // resize, so that a few bytes cannot ask for a huge list.
    if (static_cast<std::size_t>(memberCount) > Left()) {
        return Fail("member count larger than the stream");
    }
    info.memberNames.resize(static_cast<std::size_t>(memberCount));
    for (std::string& memberName : info.memberNames) {
        if (!ReadString(name)) {
            return false;
        }
        memberName = name;
    }
    // Without types the layout keeps hasTypes false, and ReadClass then expects a full record for
    // each member.
    const bool withTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
    if (withTypes && !ReadMemberTypes(info)) {
        return false;
    }
    std::int32_t libraryId = 0;
    const bool withLibrary = type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
    // The id follows the member types and is dropped, but must be read to reach the first value.
    if (withLibrary && !ReadInt32(libraryId)) {
        return false;
    }
    // Registered before the values, which may hold records that refer back to this layout.
    layout = m_graph.layouts.size();
    if (!m_layoutById.Add(objectId, layout)) {
        return Fail("class layout " + std::to_string(objectId) + " defined twice");
    }
    m_graph.layouts.push_back(std::move(info));
    return true;
}

bool Parser::ReadTypedValue(const MemberType& type, Value& out, int depth) {
    // Only a declared primitive lacks a record code. For every other type the code in the stream
    // decides what is read, whatever the layout declares.
    if (type.binaryType == BinaryType::Primitive) {
        out = Value{};
        out.kind = Value::Kind::Primitive;
        return ReadPrimitive(type.primitive, out.primitive);
    }
    std::int32_t nullRun = 0;
    // nullRun stays 0, as ReadRecord refuses runs of nulls for a member.
    return ReadRecord(Place::Member, out, nullRun, depth + 1);
}

bool Parser::ReadClass(RecordType type, Value& out, int depth) {
    std::int32_t objectId = 0;
    std::size_t layout = 0;
    if (!ReadClassHeader(type, objectId, layout)) {
        return false;
    }
    ClassObject object;
    object.layout = layout;
    // The block is claimed before any member is read, so that it stays in one piece while nested
    // objects add theirs behind it. With 10 values present, an object of two members takes 10 and
    // 11, and a nested one starts at 12.
    object.firstValue = m_graph.values.size();
    const std::size_t count = m_graph.layouts[layout].memberNames.size();
    // Every member takes at least one byte, so the stream's size bounds this block.
    if (count > Left()) {
        return Fail("the stream ends early");
    }
    m_graph.values.resize(object.firstValue + count);
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing afresh each time: nested records grow the layout and value lists.
        const ClassLayout& info = m_graph.layouts[layout];
        // A copy, because reading a nested record may reallocate the layouts. Without type
        // information the default, Object, has each member read as a full record.
        const MemberType member = info.hasTypes ? info.memberTypes[i] : MemberType{};
        if (member.binaryType == BinaryType::Primitive) {
            // Nothing nested: read straight into place.
            Value& value = m_graph.values[object.firstValue + i];
            value.kind = Value::Kind::Primitive;
            if (!ReadPrimitive(member.primitive, value.primitive)) {
                return false;
            }
            continue;
        }
        // Read into a local and stored afterwards: a nested class resizes the value list, and a
        // reference into it would dangle.
        Value value;
        if (!ReadTypedValue(member, value, depth)) {
            return false;
        }
        m_graph.values[object.firstValue + i] = value;
    }
    if (!Define(objectId, std::move(object))) {
        return false;
    }
    out = Value{};
    out.kind = Value::Kind::Object;
    out.objectId = objectId;
    return true;
}

bool Parser::ReadElements(std::int64_t count, const MemberType& type, std::vector<Value>& out, int depth) {
    // Checked before anything is allocated. The budget starts at 1,048,576, so two arrays of
    // 600,000 elements fail at the second.
    if (count > static_cast<std::int64_t>(m_elementsLeft)) {
        return Fail("arrays larger than any save holds");
    }
    m_elementsLeft -= static_cast<std::size_t>(count);
    if (type.binaryType == BinaryType::Primitive) {
        // The count is at most 2^20 here and the size at most 8, so the product cannot overflow.
        // Both callers have ruled out types of size 0, which would pass this test at any count.
        if (static_cast<std::uint64_t>(count) * MinPrimitiveSize(type.primitive) > Left()) {
            return Fail("the stream ends early");
        }
        out.resize(static_cast<std::size_t>(count));
        // Primitive elements stand back to back without record codes.
        for (Value& element : out) {
            element.kind = Value::Kind::Primitive;
            if (!ReadPrimitive(type.primitive, element.primitive)) {
                return false;
            }
        }
        return true;
    }
    // Runs of nulls take a few bytes for many elements, so only the bytes left bound the reserve.
    out.reserve(std::min(static_cast<std::size_t>(count), Left()));
    for (std::int64_t index = 0; index < count;) {
        Value element;
        std::int32_t nullRun = 0;
        if (!ReadRecord(Place::Element, element, nullRun, depth + 1)) {
            return false;
        }
        // Compares with what is still open, so index never passes count. In an array of 10 with 7
        // read, a run of 3 just fits and a run of 4 fails.
        if (nullRun > count - index) {
            return Fail("run of nulls past the end of the array");
        }
        if (nullRun == 0) {
            out.push_back(element);
            ++index;
            continue;
        }
        out.insert(out.end(), static_cast<std::size_t>(nullRun), element);
        index += nullRun;
    }
    return true;
}

bool Parser::ReadBinaryArray(Value& out, int depth) {
    std::int32_t objectId = 0;
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!ReadInt32(objectId) || !ReadByte(shape) || !ReadInt32(rank)) {
        return false;
    }
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        return Fail("unknown array shape " + std::to_string(shape));
    }
    // At least one length has to follow; the upper bound limits the two loops over the dimensions.
    if (rank < 1 || rank > kMaxRank) {
        return Fail("array rank " + std::to_string(rank));
    }
    std::int64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t length = 0;
        if (!ReadLength(length)) {
            return false;
        }
        // Saturates far above the element limit, so the product cannot overflow.
        constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
        // A length of 0 is taken first, which also avoids dividing by it, and the count then stays
        // 0. Lengths 3 and 4 give 12; 2^20 and 2^21 would pass 2^40 and give 2^40, which
        // ReadElements refuses.
        count = length == 0 ? 0 : count > kSaturated / length ? kSaturated : count * length;
    }
    const auto arrayShape = static_cast<BinaryArrayType>(shape);
    // Only these shapes carry a lower bound for each dimension. The bounds are read past and
    // dropped, since elements are kept as a flat list from 0.
    if (arrayShape == BinaryArrayType::SingleOffset || arrayShape == BinaryArrayType::JaggedOffset ||
        arrayShape == BinaryArrayType::RectangularOffset) {
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t lowerBound = 0;
            if (!ReadInt32(lowerBound)) {
                return false;
            }
        }
    }
    // An element type is encoded just like the type of a single member, so a layout with one
    // unnamed member lets ReadMemberTypes read it.
    ClassLayout elementInfo;
    elementInfo.memberNames.resize(1);
    if (!ReadMemberTypes(elementInfo)) {
        return false;
    }
    ArrayObject array;
    // The object is defined only once all its elements are read, so a failed array leaves no entry
    // in the graph.
    if (!ReadElements(count, elementInfo.memberTypes[0], array.elements, depth) ||
        !Define(objectId, std::move(array))) {
        return false;
    }
    out = Value{};
    out.kind = Value::Kind::Object;
    out.objectId = objectId;
    return true;
}

bool Parser::ReadSingleArray(RecordType type, Value& out, int depth) {
    std::int32_t objectId = 0;
    std::int32_t length = 0;
    if (!ReadInt32(objectId) || !ReadLength(length)) {
        return false;
    }
    MemberType element;
    // Only the primitive form has a type byte after the length. For strings and objects the record
    // type settles the element type, and each element is a record of its own.
    if (type == RecordType::ArraySinglePrimitive) {
        element.binaryType = BinaryType::Primitive;
        if (!ReadPrimitiveType(element.primitive)) {
            return false;
        }
        // A size of 0 would let any count past the byte check in ReadElements.
        if (MinPrimitiveSize(element.primitive) == 0) {
            return Fail("an array cannot hold primitive type " + std::to_string(static_cast<int>(element.primitive)));
        }
    } else {
        element.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    ArrayObject array;
    if (!ReadElements(length, element, array.elements, depth) || !Define(objectId, std::move(array))) {
        return false;
    }
    out = Value{};
    out.kind = Value::Kind::Object;
    out.objectId = objectId;
    return true;
}

engine::Result<ObjectGraph> Parser::Run() {
    std::uint8_t code = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadByte(code) || (code != 0 && Fail("no stream header")) || !ReadInt32(m_graph.rootId) ||
        !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) {
        return engine::Error{m_error};
    }
    if (major != 1 || minor != 0) {
        // Called for its message only; the result is returned by hand below.
        Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
        return engine::Error{m_error};
    }
    for (;;) {
        if (!Need(1)) {
            return engine::Error{m_error};
        }
        // Looks at the code without consuming it: any other record belongs to ReadRecord, which
        // reads the code again.
        if (m_bytes[m_pos] == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            ++m_pos;
            break;
        }
        // The objects reach the graph through Define, so the value that stands for a top-level
        // record is not needed.
        Value ignored;
        std::int32_t nullRun = 0;
        if (!ReadRecord(Place::TopLevel, ignored, nullRun, 0)) {
            return engine::Error{m_error};
        }
    }
    // Input behind the message end is not looked at; the offset tells the caller where it begins.
    m_graph.endOffset = m_pos;
    return std::move(m_graph);
}

}  // namespace

engine::Result<ObjectGraph> ParseObjectGraph(std::span<const std::uint8_t> bytes) {
    Parser parser(bytes);
    // Must come before Run: it sets the dense limits, which have to stand before the first id is
    // added.
    parser.Reserve();
    return parser.Run();
}

}  // namespace kuroha::nrbf
