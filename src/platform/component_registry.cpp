/*
 * Turns the JSON object of one component into typed values and connects node references once the
 * tree is built. A key passes through Take, which finds it and marks it read, then through an
 * Element function that checks and converts it, and reaches the caller's variable only if that
 * succeeds. All readers of a build share one TemplateBuildContext, where the first error sticks
 * and references queue up. ResolveReferences must therefore run after the last node is in place.
 * CheckAllFieldsRead uses the read marks to report keys nobody asked for. The registry at the end
 * maps type names to the factories that drive the readers.
 */
#include "platform/component_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/sprite.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The JSON type of a value as content authors know it, for "expected X, got Y" messages.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string text = value.get_ref<const std::string&>();
            // The cut counts bytes: a 41-byte string is shown as its first 40 bytes and three
            // dots, while one of exactly 40 is shown whole.
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "string \"" + text + "\"";
        }
        // The length is given because it is often the mistake itself: three numbers for a Vec2
        // read as "expected [x, y], got an array of 3".
        case Json::value_t::array: return "an array of " + std::to_string(value.size());
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number " + value.dump();
        default: return "an unsupported value";
    }
}

std::string Expected(std::string_view what, const Json& value) {
    return "expected " + std::string(what) + ", got " + Describe(value);
}

// The key "//" alone counts as a comment too; a single slash does not.
bool IsComment(std::string_view key) { return key.size() >= 2 && key[0] == '/' && key[1] == '/'; }

// Answers 0..15, or -1 for any other character, so callers can test the sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" (any letter case).
bool ParseHexColor(std::string_view text, Color& out) {
    // The size test comes first, so text[0] is never read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, which leaves a colour without alpha digits opaque.
    float channels[4] = {1, 1, 1, 1};
    // Each pass takes two digits after the '#': size 7 gives three passes and size 9 gives four,
    // so channels is never overrun. "#FF8000" becomes 255/255 = 1, 128/255 = about 0.502 and 0,
    // with alpha left at 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Element readers shared by the scalar and the list forms; each answers an error text or "".
std::string ElementBool(const Json& v, bool& out) {
    if (!v.is_boolean()) return Expected("true or false", v);
    out = v.get<bool>();
    return {};
}

std::string ElementInt(const Json& v, int& out) {
    if (!v.is_number()) return Expected("an integer", v);
    double d = v.get<double>();
    // A number written with a fraction part is accepted when it is whole: 3.0 reads as 3, while
    // 3.5 is refused rather than rounded.
    if (v.is_number_float() && std::floor(d) != d) return Expected("an integer", v);
    // The range is tested on the double, before any cast, because converting a floating value that
    // does not fit an int is undefined behaviour. A double holds both int limits exactly, so the
    // comparison is precise at the ends.
    if (d < static_cast<double>(std::numeric_limits<int>::min()) || d > static_cast<double>(std::numeric_limits<int>::max()))
        return "integer " + v.dump() + " is out of range";
    out = v.is_number_float() ? static_cast<int>(d) : static_cast<int>(v.get<long long>());
    return {};
}

std::string ElementFloat(const Json& v, float& out) {
    if (!v.is_number()) return Expected("a number", v);
    double d = v.get<double>();
    // A value such as 1e39 is a valid double but too large for a float, so it is refused here
    // before the narrowing cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return "number " + v.dump() + " is out of range";
    out = static_cast<float>(d);
    return {};
}

std::string ElementString(const Json& v, std::string& out) {
    if (!v.is_string()) return Expected("a string", v);
    out = v.get_ref<const std::string&>();
    return {};
}

// Fills out from an array of minSize to maxSize numbers. Slots past the end of a shorter array are
// not touched, so a caller that allows a range of sizes must preset them. On failure some slots
// may already be written, which is why callers copy the result only when the answer is empty.
std::string NumberArray(const Json& v, std::size_t minSize, std::size_t maxSize, float* out, std::string_view what) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return Expected(what, v);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Tested ahead of ElementFloat so that a wrong element is reported with the whole expected
        // shape instead of just "a number".
        if (!v[i].is_number()) return Expected(what, v);
        std::string why = ElementFloat(v[i], out[i]);
        if (!why.empty()) return why;
    }
    return {};
}

std::string ElementVec2(const Json& v, Vec2& out) {
    float xy[2];
    std::string why = NumberArray(v, 2, 2, xy, "[x, y]");
    if (why.empty()) out = {xy[0], xy[1]};
    return why;
}

std::string ElementVec3(const Json& v, Vec3& out) {
    // The zeros supply z for the short form: [4, 5] becomes (4, 5, 0).
    float xyz[3] = {0, 0, 0};
    std::string why = NumberArray(v, 2, 3, xyz, "[x, y] or [x, y, z]");
    if (why.empty()) out = {xyz[0], xyz[1], xyz[2]};
    return why;
}

std::string ElementRect(const Json& v, Rect& out) {
    float r[4];
    std::string why = NumberArray(v, 4, 4, r, "[x, y, width, height]");
    if (why.empty()) out = {r[0], r[1], r[2], r[3]};
    return why;
}

std::string ElementColor(const Json& v, Color& out) {
    if (v.is_string()) {
        if (!ParseHexColor(v.get_ref<const std::string&>(), out)) return Expected("\"#RRGGBB\" or \"#RRGGBBAA\"", v);
        return {};
    }
    // The preset 1 is the alpha of a three-number colour; it also passes the range check below.
    float c[4] = {1, 1, 1, 1};
    std::string why = NumberArray(v, 3, 4, c, "[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    if (!why.empty()) return why;
    for (float channel : c) {
        // Colours written in 0..255 are caught here: [255, 0, 0] fails on its first channel
        // instead of being clamped to red.
        if (channel < 0.0f || channel > 1.0f) return "colour channels are 0..1, got " + v.dump();
    }
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

}  // namespace

// ---------------------------------------------------------------- build context

TemplateBuildContext::TemplateBuildContext(std::string templateName, SpriteResolver sprites, bool allowMissingSprites)
    : m_templateName(std::move(templateName)), m_sprites(std::move(sprites)), m_allowMissingSprites(allowMissingSprites) {}

TemplateBuildContext::~TemplateBuildContext() = default;

void TemplateBuildContext::Fail(std::string_view place, std::string_view what) {
    // Later errors are often consequences of the first, so they are dropped and the text keeps
    // pointing at the cause.
    if (Failed()) return;
    m_error.reserve(place.size() + what.size() + 2);
    if (!place.empty()) {
        m_error += place;
        m_error += ": ";
    }
    m_error += what;
    // Failed() is nothing but a test for non-empty text, so an error without place or words still
    // needs some text to count.
    if (m_error.empty()) m_error = "failed";
}

std::shared_ptr<Sprite> TemplateBuildContext::ResolveSprite(std::string_view name, std::string& whyNot) {
    if (m_sprites) {
        // A null answer from the resolver falls through to the same handling as having no resolver
        // at all.
        if (std::shared_ptr<Sprite> sprite = m_sprites(name)) return sprite;
    }
    if (!m_allowMissingSprites) {
        whyNot = m_sprites ? "unknown sprite \"" + std::string(name) + "\""
                           : "sprite \"" + std::string(name) + "\" named but no sprite resolver was given";
        return nullptr;
    }
    // The name is game state (code reads which picture a node shows), so a stand-in keeps it.
    auto placeholder = std::make_shared<Sprite>();
    // A new placeholder is made per call, so two fields naming the same missing sprite get two
    // separate objects, and the name is listed twice in m_missingSprites.
    placeholder->name = std::string(name);
    m_missingSprites.emplace_back(name);
    return placeholder;
}

// Clips have no placeholder form: allowing missing sprites does not help here, and a clip that
// cannot be found is always answered with nullptr and a reason.
std::shared_ptr<AudioClip> TemplateBuildContext::ResolveAudioClip(std::string_view name, std::string& whyNot) {
    if (!m_clips) {
        whyNot = "audio clip \"" + std::string(name) + "\" named but no clip resolver was given";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = m_clips(name);
    if (!clip) whyNot = "unknown audio clip \"" + std::string(name) + "\"";
    return clip;
}

void TemplateBuildContext::AddReference(Node& holder, std::string_view path, std::string place, AssignReference assign,
                                        std::string_view expected) {
    // The texts are copied because the entry waits until ResolveReferences, long after the views
    // passed in may have ended. The holder is kept by address and must still exist then.
    m_references.push_back({&holder, std::string(path), std::move(place), std::string(expected), std::move(assign)});
}

bool TemplateBuildContext::ResolveReferences(Node& root) {
    for (PendingReference& ref : m_references) {
        // With an error already recorded, nothing is assigned, since the tree may be incomplete.
        if (Failed()) break;
        Node* target = FindRelativeNode(*ref.holder, ref.path, root);
        if (target == nullptr) {
            Fail(ref.place, "no node at \"" + ref.path + "\"");
            break;
        }
        // For component references, assign may already have stored an empty handle when it answers
        // false.
        if (!ref.assign(*target)) {
            Fail(ref.place, "\"" + ref.path + "\" " + (ref.expected.empty() ? "does not fit" : "has no " + ref.expected));
            break;
        }
    }
    // Dropped on failure as well as success: the callbacks hold raw addresses inside components,
    // and they must not be run again once those components may be gone.
    m_references.clear();
    return !Failed();
}

// Walks the path piece by piece. From a holder "A", the path "../B/C" goes to A's parent, then to
// its child "B", then to "C". The walk ends with nullptr as soon as one step finds nothing.
Node* FindRelativeNode(Node& holder, std::string_view path, const Node& root) {
    Node* node = &holder;
    if (!path.empty() && path[0] == '/') {
        // root is only compared and returned, never changed here, but the result type is a mutable
        // node, hence the cast.
        node = const_cast<Node*>(&root);
        path.remove_prefix(1);
    }
    while (!path.empty() && node != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view piece = path.substr(0, slash);
        // Without a further slash the rest becomes empty, which ends the loop after this piece.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty pieces are skipped, so "A//B" and "A/B/" work like "A/B", and "/" alone yields
        // root.
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            // Stopping at root itself, not at a missing parent, keeps paths inside the template
            // even when root hangs under another node.
            node = node == &root ? nullptr : node->Parent();
        } else {
            node = node->FindChild(piece);
        }
    }
    return node;
}

// ---------------------------------------------------------------- field reader

FieldReader::FieldReader(TemplateBuildContext& context, const Json& object, Node& holder, std::string place,
                         std::string keyPrefix)
    : m_context(context), m_object(object), m_holder(holder), m_ownedPlace(std::move(place)), m_keyPrefix(std::move(keyPrefix)) {
    // The view must refer to the member, since the parameter has been moved from and ends with the
    // constructor. Copying is deleted, so the view cannot end up pointing into another reader. The
    // component index stays at kNoComponent, which makes Place() answer this text unchanged.
    m_place.nodePath = m_ownedPlace;
    IndexKeys();
}

FieldReader::FieldReader(TemplateBuildContext& context, const Json& object, Node& holder, FieldPlace place)
    : m_context(context), m_object(object), m_holder(holder), m_place(place) {
    IndexKeys();
}

// The nested reader shares context and holder with its parent, so errors and relative paths behave
// as in the outer component. It also copies the parent's place views, which may point into the
// parent's own string, so it must not outlive the parent.
FieldReader::FieldReader(NestedTag, const FieldReader& parent, const Json& object, std::string keyPrefix)
    : m_context(parent.m_context), m_object(object), m_holder(parent.m_holder), m_place(parent.m_place),
      m_keyPrefix(std::move(keyPrefix)) {
    IndexKeys();
}

std::string FieldReader::Place() const {
    // Here nodePath already holds the complete wording, or there is no component to name.
    if (m_place.componentIndex == FieldPlace::kNoComponent) return std::string(m_place.nodePath);
    char index[24];
    int indexLength = std::snprintf(index, sizeof index, ": components[%zu]", m_place.componentIndex);
    std::string place;
    place.reserve(m_place.nodePath.size() + static_cast<std::size_t>(indexLength) + m_place.typeName.size() + 40);
    place += m_place.nodePath;
    place.append(index, static_cast<std::size_t>(indexLength));
    if (!m_place.typeName.empty()) {
        place += " (";
        place += m_place.typeName;
        place += ')';
    }
    return place;
}

// Asking does not mark the key as read: a key that is only tested with Has is still reported by
// CheckAllFieldsRead.
bool FieldReader::Has(std::string_view key) const {
    if (m_indexed) {
        for (std::size_t i = 0; i < m_keyCount; ++i) {
            if (m_keys[i].name == key) return true;
        }
        return false;
    }
    return m_object.is_object() && m_object.find(key) != m_object.end();
}

void FieldReader::Fail(std::string_view key, std::string_view what) {
    // Leaves early to avoid building a message that the context would drop anyway.
    if (m_context.Failed()) return;
    std::string text = "field \"" + m_keyPrefix + std::string(key) + "\": ";
    text += what;
    m_context.Fail(Place(), text);
}

void FieldReader::IndexKeys() {
    // Larger objects leave m_indexed false and use find and m_readOverflow instead. The limit of
    // 16 keys must not grow past the 32 bits of m_readMask.
    if (!m_object.is_object() || m_object.size() > kIndexedKeys) return;
    m_indexed = true;
    // Stores views and pointers into the JSON object, so the object must stay alive and unchanged
    // as long as the reader is used.
    for (auto it = m_object.begin(); it != m_object.end(); ++it) m_keys[m_keyCount++] = {it.key(), &it.value()};
}

bool FieldReader::IsRead(std::string_view key) const {
    if (m_indexed) {
        for (std::size_t i = 0; i < m_keyCount; ++i) {
            if (m_keys[i].name == key) return (m_readMask >> i) & 1u;
        }
        return false;
    }
    for (std::string_view k : m_readOverflow) {
        if (k == key) return true;
    }
    return false;
}

// The single place where keys are looked up for reading and marked. A key counts as read once it
// is found, even if its value is later refused.
const Json* FieldReader::Take(std::string_view key) {
    if (m_indexed) {
        for (std::size_t i = 0; i < m_keyCount; ++i) {
            std::string_view name = m_keys[i].name;
            if (name != key) continue;
            // A key is counted once however often it is read. Otherwise reading "a" twice in an
            // object with "a" and "b" would bring m_readCount to 2, equal to the object's size,
            // and "b" would go unreported.
            if (!((m_readMask >> i) & 1u)) {
                m_readMask |= 1u << i;
                ++m_readCount;
            }
            return m_keys[i].value;
        }
        return nullptr;
    }
    if (!m_object.is_object()) return nullptr;
    auto it = m_object.find(key);
    if (it == m_object.end()) return nullptr;
    const std::string& stored = it.key();
    if (!IsRead(stored)) {
        // The view kept is of the object's own key, because the caller's key may be a temporary
        // string.
        m_readOverflow.emplace_back(stored);
        ++m_readCount;
    }
    return &it.value();
}

// The value comes back unchecked, so the caller has to test its type and report problems through
// Fail.
const Json* FieldReader::Raw(std::string_view key) { return Take(key); }

namespace {

template <typename T, typename ReadOne>
bool ReadScalar(FieldReader& reader, const Json* value, std::string_view key, T& out, ReadOne readOne) {
    if (value == nullptr) return true;
    // Works on a copy, so a refused value leaves out with its default.
    T parsed = out;
    std::string why = readOne(*value, parsed);
    if (!why.empty()) {
        reader.Fail(key, why);
        return false;
    }
    out = std::move(parsed);
    return true;
}

template <typename T, typename ReadOne>
bool ReadList(FieldReader& reader, const Json* value, std::string_view key, std::vector<T>& out, ReadOne readOne) {
    if (value == nullptr) return true;
    if (!value->is_array()) {
        reader.Fail(key, Expected("an array", *value));
        return false;
    }
    // The list is built completely before it replaces out. It is never merged with the defaults:
    // an empty array empties the list, and one bad element leaves the old list whole.
    std::vector<T> parsed(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        T element{};
        std::string why = readOne((*value)[i], element);
        if (!why.empty()) {
            reader.Fail(key, "[" + std::to_string(i) + "] " + why);
            return false;
        }
        parsed[i] = std::move(element);
    }
    out = std::move(parsed);
    return true;
}

}  // namespace

// The overloads differ only in the Element function that checks the value; an absent key reaches
// the helper as nullptr and counts as success.
bool FieldReader::Read(std::string_view key, bool& out) { return ReadScalar(*this, Take(key), key, out, ElementBool); }
bool FieldReader::Read(std::string_view key, int& out) { return ReadScalar(*this, Take(key), key, out, ElementInt); }
bool FieldReader::Read(std::string_view key, float& out) { return ReadScalar(*this, Take(key), key, out, ElementFloat); }
bool FieldReader::Read(std::string_view key, std::string& out) {
    return ReadScalar(*this, Take(key), key, out, ElementString);
}
bool FieldReader::Read(std::string_view key, Vec2& out) { return ReadScalar(*this, Take(key), key, out, ElementVec2); }
bool FieldReader::Read(std::string_view key, Vec3& out) { return ReadScalar(*this, Take(key), key, out, ElementVec3); }
bool FieldReader::Read(std::string_view key, Color& out) { return ReadScalar(*this, Take(key), key, out, ElementColor); }
bool FieldReader::Read(std::string_view key, Rect& out) { return ReadScalar(*this, Take(key), key, out, ElementRect); }

bool FieldReader::Read(std::string_view key, std::vector<bool>& out) {
    // vector<bool> has no addressable elements: read into a plain array first.
    std::vector<int> bits;
    bool ok = ReadList(*this, Take(key), key, bits, [](const Json& v, int& bit) {
        bool b = false;
        std::string why = ElementBool(v, b);
        bit = b ? 1 : 0;
        return why;
    });
    // bits is empty both for an absent key and for an empty array. Has tells them apart, so the
    // first keeps the default and the second clears it.
    if (ok && Has(key)) out.assign(bits.begin(), bits.end());
    return ok;
}
bool FieldReader::Read(std::string_view key, std::vector<int>& out) { return ReadList(*this, Take(key), key, out, ElementInt); }
bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
    return ReadList(*this, Take(key), key, out, ElementFloat);
}
bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    return ReadList(*this, Take(key), key, out, ElementString);
}
bool FieldReader::Read(std::string_view key, std::vector<Vec2>& out) { return ReadList(*this, Take(key), key, out, ElementVec2); }
bool FieldReader::Read(std::string_view key, std::vector<Vec3>& out) { return ReadList(*this, Take(key), key, out, ElementVec3); }
bool FieldReader::Read(std::string_view key, std::vector<Color>& out) {
    return ReadList(*this, Take(key), key, out, ElementColor);
}

// The match is exact, including letter case. The index is a position in names, so the caller's
// list of values must be in the same order.
bool FieldReader::ReadEnumIndex(std::string_view key, const Json& value, std::size_t& index,
                                const std::vector<std::string_view>& names) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                index = i;
                return true;
            }
        }
    }
    // Reached for an unknown name and for a value that is not a string alike; both get the list of
    // permitted names.
    std::string allowed;
    for (std::string_view n : names) {
        if (!allowed.empty()) allowed += ", ";
        allowed += n;
    }
    Fail(key, Expected("one of " + allowed, value));
    return false;
}

bool FieldReader::ReadSprite(std::string_view key, std::shared_ptr<Sprite>& out) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    // Three cases are kept apart: an absent key keeps the default sprite, null removes it, and a
    // name replaces it. An empty string is refused below, leaving null as the one way to ask for
    // no sprite.
    if (value->is_null()) {
        out.reset();
        return true;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(key, Expected("a sprite name", *value));
        return false;
    }
    std::string whyNot;
    std::shared_ptr<Sprite> sprite = m_context.ResolveSprite(value->get_ref<const std::string&>(), whyNot);
    if (!sprite) {
        Fail(key, whyNot);
        return false;
    }
    out = std::move(sprite);
    return true;
}

bool FieldReader::ReadSprite(std::string_view key, std::shared_ptr<const Sprite>& out) {
    // Starting from the current sprite matters when the key is absent: the call then succeeds
    // without touching it and the same pointer is written back. Starting from nullptr would erase
    // the default.
    std::shared_ptr<Sprite> sprite = std::const_pointer_cast<Sprite>(out);
    if (!ReadSprite(key, sprite)) return false;
    out = std::move(sprite);
    return true;
}

bool FieldReader::ReadSpriteList(std::string_view key, std::vector<std::shared_ptr<Sprite>>& out) {
    std::vector<std::string> names;
    if (!Read(key, names)) return false;
    // An absent key leaves names empty, just as [] does; without this test it would clear the
    // default list.
    if (!Has(key)) return true;
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string whyNot;
        // Names are read as plain strings, so unlike in ReadSprite a null element is an error and
        // not an empty slot.
        std::shared_ptr<Sprite> sprite = m_context.ResolveSprite(names[i], whyNot);
        if (!sprite) {
            Fail(key, "[" + std::to_string(i) + "] " + whyNot);
            return false;
        }
        sprites.push_back(std::move(sprite));
    }
    out = std::move(sprites);
    return true;
}

bool FieldReader::ReadAudioClip(std::string_view key, std::shared_ptr<AudioClip>& out) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    // The same three cases as for a sprite: absent keeps, null clears, a name replaces.
    if (value->is_null()) {
        out.reset();
        return true;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(key, Expected("an audio clip name", *value));
        return false;
    }
    std::string whyNot;
    std::shared_ptr<AudioClip> clip = m_context.ResolveAudioClip(value->get_ref<const std::string&>(), whyNot);
    if (!clip) {
        Fail(key, whyNot);
        return false;
    }
    out = std::move(clip);
    return true;
}

// ---------------------------------------------------------------- references

bool FieldReader::ReadPath(std::string_view key, const Json& value, std::string& path) {
    if (value.is_null()) {
        // An empty path stands for null and nothing else, because empty strings are refused below.
        // Callers rely on this to skip queuing a reference.
        path.clear();
        return true;
    }
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(key, Expected("a node path such as \"Child/Grandchild\", \"..\" or \".\"", value));
        return false;
    }
    path = value.get_ref<const std::string&>();
    return true;
}

bool FieldReader::ReadRefPaths(std::string_view key, std::vector<std::string>& paths) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    if (!value->is_array()) {
        Fail(key, Expected("an array of node paths", *value));
        return false;
    }
    paths.resize(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The index becomes part of the key, so an error names the element, as in "targets[2]".
        if (!ReadPath(std::string(key) + "[" + std::to_string(i) + "]", (*value)[i], paths[i])) return false;
    }
    return true;
}

void FieldReader::AddRef(std::string_view key, const std::string& path, TemplateBuildContext::AssignReference assign,
                         std::string_view expected) {
    // The place is worded now, although it is needed only for an error, because this reader is
    // gone by the time the references are resolved.
    std::string place = Place();
    place.reserve(place.size() + m_keyPrefix.size() + key.size() + 10);
    place += ": field \"";
    place += m_keyPrefix;
    place += key;
    place += '"';
    m_context.AddReference(m_holder, path, std::move(place), std::move(assign), expected);
}

bool FieldReader::ReadNodeRef(std::string_view key, Handle<Node>& out) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    std::string path;
    if (!ReadPath(key, *value, path)) return false;
    // Cleared at once, so a default does not survive next to a path that is still waiting, and
    // null ends with an empty handle.
    out.Reset();
    if (path.empty()) return true;
    Handle<Node>* target = &out;
    AddRef(key, path, [target](Node& node) {
        *target = Handle<Node>(&node);
        return true;
    });
    return true;
}

bool FieldReader::ReadNodeRefList(std::string_view key, std::vector<Handle<Node>>& out) {
    std::vector<std::string> paths;
    // ReadRefPaths also succeeds for an absent key, with no paths; without this test the assign
    // below would empty the default list.
    if (!Has(key)) return true;
    if (!ReadRefPaths(key, paths)) return false;
    // Sized in full up front because the callbacks write by index later. The list must keep its
    // size until then. For ["A", null, "B"] it gets three handles, two references are queued and
    // the middle handle stays empty.
    out.assign(paths.size(), Handle<Node>{});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;
        std::vector<Handle<Node>>* list = &out;
        AddRef(key, paths[i], [list, i](Node& node) {
            (*list)[i] = Handle<Node>(&node);
            return true;
        });
    }
    return true;
}

// ---------------------------------------------------------------- nested objects

bool FieldReader::ReadObject(std::string_view key, const std::function<bool(FieldReader&)>& visit) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    if (!value->is_object()) {
        Fail(key, Expected("an object", *value));
        return false;
    }
    // Prefixes add up with depth: "open" inside "clips" gives "clips.open.", so a message shows
    // the full way to the field.
    FieldReader nested(NestedTag{}, *this, *value, m_keyPrefix + std::string(key) + ".");
    // The order matters: Failed() catches a visitor that ignored a failed Read, and unread keys
    // are judged only after the visitor has had its chance to read them.
    return visit(nested) && !Failed() && nested.CheckAllFieldsRead();
}

bool FieldReader::ForEachObject(std::string_view key, const std::function<bool(FieldReader&, std::size_t)>& visit) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    if (!value->is_array()) {
        Fail(key, Expected("an array of objects", *value));
        return false;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        std::string prefix = m_keyPrefix + std::string(key) + "[" + std::to_string(i) + "].";
        if (!element.is_object()) {
            Fail(key, "[" + std::to_string(i) + "] " + Expected("an object", element));
            return false;
        }
        FieldReader nested(NestedTag{}, *this, element, prefix);
        // A visitor that answers false stops the loop and makes the whole call false, even when it
        // recorded no error itself.
        if (!visit(nested, i) || Failed() || !nested.CheckAllFieldsRead()) return false;
    }
    return true;
}

bool FieldReader::ForEachMember(std::string_view key, const std::function<bool(std::string_view, FieldReader&)>& visit) {
    const Json* value = Take(key);
    if (value == nullptr) return true;
    if (!value->is_object()) {
        Fail(key, Expected("an object", *value));
        return false;
    }
    // nlohmann::json keeps members sorted by key, so they are visited in that order, not in the
    // order of the text.
    for (auto it = value->begin(); it != value->end(); ++it) {
        // Skipped before the type test, since a comment's value is usually a plain string and
        // would be refused as a non-object.
        if (IsComment(it.key())) continue;
        std::string prefix = m_keyPrefix + std::string(key) + "." + it.key() + ".";
        if (!it.value().is_object()) {
            Fail(std::string(key) + "." + it.key(), Expected("an object", it.value()));
            return false;
        }
        FieldReader nested(NestedTag{}, *this, it.value(), prefix);
        if (!visit(it.key(), nested) || Failed() || !nested.CheckAllFieldsRead()) return false;
    }
    return true;
}

bool FieldReader::CheckAllFieldsRead() {
    // After an error the factory may have stopped early, so keys it never reached must not be
    // called unknown.
    if (!m_object.is_object() || Failed()) return !Failed();
    // Quick way out when every key was read. Comment keys make the counts differ: with "//note"
    // and "size", one of two is read, and the loop below then finds nothing to report.
    if (m_readCount == m_object.size()) return true;
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        const std::string& key = it.key();
        if (IsComment(key) || IsRead(key)) continue;
        // Goes straight to the context because this wording does not fit the 'field "x": ' form
        // that Fail produces.
        m_context.Fail(Place(), "unknown field \"" + m_keyPrefix + key + "\"");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- registry

bool ComponentRegistry::Register(std::string typeName, ComponentFactory factory) {
    // An empty std::function is refused here, since calling it later during a build would throw.
    if (typeName.empty() || !factory) {
        Log::Error("Components: [" + typeName + "] a component type needs a name and a factory");
        return false;
    }
    if (m_factories.find(typeName) != m_factories.end()) {
        Log::Error("Components: [" + typeName + "] is registered already; the first registration stays");
        return false;
    }
    m_factories.emplace(std::move(typeName), std::move(factory));
    return true;
}

bool ComponentRegistry::Unregister(std::string_view typeName) {
    // The map's std::less<> comparator allows a search by string_view without making a
    // std::string.
    auto it = m_factories.find(typeName);
    if (it == m_factories.end()) return false;
    // Destroys the factory, so a pointer to it obtained from Find is no longer valid.
    m_factories.erase(it);
    return true;
}

const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(m_factories.size());
    for (const auto& entry : m_factories) names.push_back(entry.first);
    return names;
}

ComponentRegistry& GetComponentRegistry() {
    // Created on the first call, so registration code that runs during static initialisation finds
    // it ready whatever the order of the source files.
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
