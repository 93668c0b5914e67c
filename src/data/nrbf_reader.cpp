/*
 * Turns a binary stream into a dictionary with string keys and boolean or 32-bit integer values.
 * ReadAnyDictionary has the stream parsed into an object graph, and DictionaryView then walks it
 * from the root: type name, version and hash size, pair array, and each pair's key and value.
 * ReadDictionary adds a check for one wanted value type. Results have three outcomes: an error
 * with its text, an empty optional when the root id is 0, or the dictionary. Keys are copied out
 * of the graph, so the result depends on neither graph nor input.
 */
#include "data/nrbf_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/nrbf_graph.h"

namespace kuroha::nrbf {
namespace {

// Strips plain spaces only and returns a view into the same text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A generic type name split into its base name and the names of its type arguments without
// their assemblies: "Dictionary`2[[System.String, mscorlib, ...],[System.Int32, ...]]" gives
// "Dictionary`2" and {"System.String", "System.Int32"}. Bare arguments ("[System.String,
// System.Int32]") are read too. Nothing when the brackets do not balance.
struct GenericName {
    // Like the arguments, a view into the name that was split, which has to outlive it.
    std::string_view base;
    std::vector<std::string_view> arguments;
};

std::optional<GenericName> SplitGenericName(std::string_view name) {
    GenericName result;
    const std::size_t open = name.find('[');
    // Without a bracket, open is npos and this takes the whole name; the argument list then stays
    // empty.
    result.base = Trim(name.substr(0, open));
    if (open == std::string_view::npos) {
        return result;
    }
    if (name.back() != ']') {
        return std::nullopt;
    }
    // The text between the outer brackets. The length cannot wrap, as the name holds a '[' at open
    // and a ']' behind it.
    const std::string_view inner = name.substr(open + 1, name.size() - open - 2);
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        // A comma is supplied past the end, so the last argument is closed by the same branch as
        // the others. Empty brackets thus give one empty argument: "System.String[]" has the base
        // "System.String" and a single argument, not the two that callers ask for.
        const char c = i < inner.size() ? inner[i] : ',';
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            // A bracket that closes more than was opened, as in "A[B]C]", where the inner text is
            // "B]C".
            if (--depth < 0) {
                return std::nullopt;
            }
        } else if (c == ',' && depth == 0) {
            std::string_view argument = Trim(inner.substr(start, i - start));
            // A bracketed argument carries its assembly: "[System.Int32, mscorlib]" loses its
            // brackets and is then cut to "System.Int32".
            if (argument.size() >= 2 && argument.front() == '[' && argument.back() == ']') {
                argument = argument.substr(1, argument.size() - 2);
                // The type name ends at the first comma outside brackets (the assembly follows).
                int nested = 0;
                for (std::size_t j = 0; j < argument.size(); ++j) {
                    // Counts brackets so that commas inside a nested generic argument are passed
                    // over; only the one in front of the assembly name ends the type.
                    nested += argument[j] == '[' ? 1 : argument[j] == ']' ? -1 : 0;
                    if (argument[j] == ',' && nested == 0) {
                        argument = argument.substr(0, j);
                        break;
                    }
                }
            }
            result.arguments.push_back(Trim(argument));
            start = i + 1;
        }
    }
    // Something was left open, as in "A[[B]", where the inner text is "[B".
    if (depth != 0) {
        return std::nullopt;
    }
    return result;
}

// Compares names exactly, case included, and gives the first match.
std::optional<std::size_t> MemberIndex(const ClassLayout& layout, std::string_view name) {
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        if (layout.memberNames[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// What a class layout says about the pairs that use it, worked out once per layout: a stream
// has one pair layout however many pairs it holds.
struct PairLayout {
    // Needed because an empty error alone could mean either a good layout or one not yet looked
    // at.
    bool checked = false;
    std::string error;  // empty when the layout is a key/value pair of the right types
    // Positions of the key and value members in the layout; set only when error is empty.
    std::size_t key = 0;
    std::size_t value = 0;
};

// Reads the dictionary shape out of a parsed stream.
class DictionaryView {
public:
    // Keeps a reference, so the graph has to outlive the view.
    explicit DictionaryView(const ObjectGraph& graph) : m_graph(graph) {}

    engine::Result<std::optional<AnyDictionary>> Read() const;

private:
    // Null when the value is no object, when its id is never defined, or when the object is an
    // array or a string.
    const ClassObject* ClassAt(const Value& value) const;
    const ClassLayout& Layout(const ClassObject& object) const { return m_graph.layouts[object.layout]; }
    const Value* Member(const ClassObject& object, std::string_view name) const;
    engine::Result<std::int32_t> Int32Member(const ClassObject& object, std::string_view name) const;

    template <typename V>
    engine::Result<std::optional<AnyDictionary>> ReadAs(const ClassObject& root) const;
    template <typename V>
    const PairLayout& CheckPairLayout(std::size_t layout, std::vector<PairLayout>& cache) const;
    // Appends the pair to out; the fault otherwise, empty when there is none.
    template <typename V>
    std::string ReadPair(const Value& element, std::size_t index, std::vector<PairLayout>& cache,
                         std::vector<std::pair<std::string, V>>& out) const;

    const ObjectGraph& m_graph;
};

const ClassObject* DictionaryView::ClassAt(const Value& value) const {
    if (value.kind != Value::Kind::Object) {
        return nullptr;
    }
    const Object* object = m_graph.Find(value.objectId);
    return object != nullptr ? std::get_if<ClassObject>(object) : nullptr;
}

const Value* DictionaryView::Member(const ClassObject& object, std::string_view name) const {
    const std::optional<std::size_t> index = MemberIndex(Layout(object), name);
    // A null pointer means that the layout has no such member; a member that is null in the stream
    // comes back as a Value of kind Null.
    return index ? &m_graph.MemberValue(object, *index) : nullptr;
}

engine::Result<std::int32_t> DictionaryView::Int32Member(const ClassObject& object, std::string_view name) const {
    const Value* value = Member(object, name);
    if (value == nullptr) {
        return engine::Error{"the dictionary has no member " + std::string(name)};
    }
    // The type must match exactly; other integer types are refused even if the number would fit.
    if (value->kind != Value::Kind::Primitive || value->primitive.type != PrimitiveType::Int32) {
        return engine::Error{"the dictionary's " + std::string(name) + " is not a 32-bit integer"};
    }
    // The bits are zero-extended, so they are cut to 32 bits before they become signed: 0xFFFFFFFF
    // gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->primitive.bits));
}

template <typename V>
const PairLayout& DictionaryView::CheckPairLayout(std::size_t layout, std::vector<PairLayout>& cache) const {
    // The cache has one slot for every layout of the graph and is not resized, so the returned
    // reference stays valid while pairs are read. The verdict depends on V, so a cache must not be
    // shared between value types.
    PairLayout& pair = cache[layout];
    if (pair.checked) {
        return pair;
    }
    // Set ahead of the tests, so each return below leaves a finished entry.
    pair.checked = true;
    const ClassLayout& info = m_graph.layouts[layout];
    const std::optional<GenericName> type = SplitGenericName(info.name);
    // The number of arguments is tested before they are indexed.
    if (!type || type->base != kKeyValuePairBaseName || type->arguments.size() != 2 ||
        type->arguments[0] != kStringTypeName || type->arguments[1] != ValueTraits<V>::kTypeName) {
        // Worded to follow "pair N" in ReadPair, giving for example "pair 3 has the type ...".
        pair.error = "has the type " + info.name;
        return pair;
    }
    const std::optional<std::size_t> key = MemberIndex(info, kKeyMember);
    const std::optional<std::size_t> value = MemberIndex(info, kValueMember);
    if (!key || !value) {
        pair.error = "lacks its key or its value";
        return pair;
    }
    pair.key = *key;
    pair.value = *value;
    return pair;
}

template <typename V>
std::string DictionaryView::ReadPair(const Value& element, std::size_t index, std::vector<PairLayout>& cache,
                                     std::vector<std::pair<std::string, V>>& out) const {
    // A null element has no class object either, so it counts as a fault and is not skipped.
    const ClassObject* pair = ClassAt(element);
    if (pair == nullptr) {
        return "pair " + std::to_string(index) + " is not a key/value record";
    }
    const PairLayout& layout = CheckPairLayout<V>(pair->layout, cache);
    if (!layout.error.empty()) {
        return "pair " + std::to_string(index) + " " + layout.error;
    }
    const Value& key = m_graph.MemberValue(*pair, layout.key);
    const Value& value = m_graph.MemberValue(*pair, layout.value);
    // The key is held as an id and may name a string defined anywhere in the stream, which works
    // because the graph is complete by now.
    const Object* keyObject = key.kind == Value::Kind::Object ? m_graph.Find(key.objectId) : nullptr;
    const auto* keyText = keyObject != nullptr ? std::get_if<StringObject>(keyObject) : nullptr;
    if (keyText == nullptr) {
        return "pair " + std::to_string(index) + "'s key is not a string";
    }
    // Guarantees that the bits below really are of type V; each branch only converts them.
    if (value.kind != Value::Kind::Primitive || value.primitive.type != ValueTraits<V>::kPrimitive) {
        return "pair " + std::to_string(index) + "'s value is not a " + std::string(ValueTraits<V>::kTypeName);
    }
    if constexpr (std::is_same_v<V, bool>) {
        // The key text is copied into a std::string here, while the parsed bytes are still there;
        // any bits other than 0 count as true.
        out.emplace_back(keyText->text, value.primitive.bits != 0);
    } else {
        out.emplace_back(keyText->text, static_cast<std::int32_t>(static_cast<std::uint32_t>(value.primitive.bits)));
    }
    return {};
}

template <typename V>
engine::Result<std::optional<AnyDictionary>> DictionaryView::ReadAs(const ClassObject& root) const {
    Dictionary<V> dictionary;
    // Both members are required. When both are at fault, the error about the version is the one
    // reported.
    auto version = Int32Member(root, kVersionMember);
    auto hashSize = Int32Member(root, kHashSizeMember);
    if (!version || !hashSize) {
        return engine::Error{!version ? version.ErrorText() : hashSize.ErrorText()};
    }
    dictionary.version = *version;
    dictionary.hashSize = *hashSize;
    // A dictionary that never held an entry has no pair array at all; a null one is as empty.
    const Value* pairs = Member(root, kKeyValuePairsMember);
    if (pairs != nullptr && pairs->kind != Value::Kind::Null) {
        // Once a value is there it must lead to an array: an undefined id or an object of another
        // kind is an error, not an empty dictionary.
        const Object* object = pairs->kind == Value::Kind::Object ? m_graph.Find(pairs->objectId) : nullptr;
        const auto* array = object != nullptr ? std::get_if<ArrayObject>(object) : nullptr;
        if (array == nullptr) {
            return engine::Error{"the dictionary's KeyValuePairs is not an array"};
        }
        dictionary.pairs.reserve(array->elements.size());
        // Made anew for each call, so it belongs to a single V. Layout indices from the graph
        // serve directly as positions in it.
        std::vector<PairLayout> cache(m_graph.layouts.size());
        for (std::size_t i = 0; i < array->elements.size(); ++i) {
            // Pairs keep the order of the array, and equal keys are not merged. The first fault
            // ends the read and drops what was collected.
            std::string fault = ReadPair<V>(array->elements[i], i, cache, dictionary.pairs);
            if (!fault.empty()) {
                return engine::Error{std::move(fault)};
            }
        }
    }
    return std::optional<AnyDictionary>(std::move(dictionary));
}

engine::Result<std::optional<AnyDictionary>> DictionaryView::Read() const {
    // No object can have id 0, as the parser refuses to define one, so it can stand for the
    // absence of a dictionary.
    if (m_graph.rootId == 0) {
        return std::optional<AnyDictionary>();
    }
    const Object* root = m_graph.Find(m_graph.rootId);
    // The parser does not check that the root exists, so a stream that parses well can still fail
    // here.
    if (root == nullptr) {
        return engine::Error{"the stream never defines its root object " + std::to_string(m_graph.rootId)};
    }
    const auto* rootClass = std::get_if<ClassObject>(root);
    if (rootClass == nullptr) {
        return engine::Error{std::holds_alternative<StringObject>(*root) ? "the root is a string, not a dictionary"
                                                                          : "the root is an array, not a dictionary"};
    }
    const std::string& name = Layout(*rootClass).name;
    const std::optional<GenericName> type = SplitGenericName(name);
    // The type name decides alone, before any member is read; a root with the right members under
    // another name is refused.
    if (!type || type->base != kDictionaryBaseName || type->arguments.size() != 2) {
        return engine::Error{"the root is a " + name + ", not a dictionary"};
    }
    if (type->arguments[0] != kStringTypeName) {
        return engine::Error{"the dictionary's keys are " + std::string(type->arguments[0]) + ", not strings"};
    }
    // The value type named in the stream selects V, and every pair is then held to that type.
    if (type->arguments[1] == kBooleanTypeName) {
        return ReadAs<bool>(*rootClass);
    }
    if (type->arguments[1] == kInt32TypeName) {
        return ReadAs<std::int32_t>(*rootClass);
    }
    return engine::Error{"the dictionary holds " + std::string(type->arguments[1]) + " values"};
}

}  // namespace

engine::Result<std::optional<AnyDictionary>> ReadAnyDictionary(std::span<const std::uint8_t> bytes) {
    auto graph = ParseObjectGraph(bytes);
    if (!graph) {
        return engine::Error{graph.ErrorText()};
    }
    // The graph lives only until this function returns, which is enough because the dictionary
    // holds copies.
    return DictionaryView(*graph).Read();
}

template <typename V>
engine::Result<std::optional<Dictionary<V>>> ReadDictionary(std::span<const std::uint8_t> bytes) {
    auto any = ReadAnyDictionary(bytes);
    if (!any) {
        return engine::Error{any.ErrorText()};
    }
    // Passes the absence of a dictionary on as it is, whatever V was asked for.
    if (!any->has_value()) {
        return std::optional<Dictionary<V>>();
    }
    // The first star opens the result, the second the optional; get_if then gives null if the
    // variant holds the other value type.
    auto* dictionary = std::get_if<Dictionary<V>>(&**any);
    if (dictionary == nullptr) {
        return engine::Error{"the dictionary holds " +
                             std::string(std::holds_alternative<Dictionary<bool>>(**any) ? kBooleanTypeName
                                                                                           : kInt32TypeName) +
                             " values, not " + std::string(ValueTraits<V>::kTypeName)};
    }
    // Moves the pairs out of the local variant instead of copying them.
    return std::optional<Dictionary<V>>(std::move(*dictionary));
}

// The template's body is in this source file only, so other files can link against just the value
// types instantiated here.
template engine::Result<std::optional<Dictionary<bool>>> ReadDictionary<bool>(std::span<const std::uint8_t> bytes);
template engine::Result<std::optional<Dictionary<std::int32_t>>> ReadDictionary<std::int32_t>(
    std::span<const std::uint8_t> bytes);

}  // namespace kuroha::nrbf
