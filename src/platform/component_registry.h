#pragma once
// The component types that templates can name, and the reader that configures one component from
// its JSON object. A factory adds its component to the node and reads its fields through a
// FieldReader; the reader checks types, remembers node references until the whole tree is built,
// resolves sprite names through the caller's resolver and records the first error with its place.
// The registry is open: the engine registers its own types once (RegisterBuiltinComponents), the
// game adds its puzzle and scene components to the same process-wide instance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"

namespace engine {

class AudioClip;
struct Sprite;

// Turns a sprite name into a sprite; nothing when there is no sprite of that name.
using SpriteResolver = std::function<std::shared_ptr<Sprite>(std::string_view name)>;
// Turns a clip name into an audio clip; nothing when there is none.
using AudioClipResolver = std::function<std::shared_ptr<AudioClip>(std::string_view name)>;

// What all readers of one template build share: the sprite resolver, the references waiting for
// the finished tree, the sprites that were missing and the first error. Lives for one build only.
class TemplateBuildContext {
public:
    explicit TemplateBuildContext(std::string templateName, SpriteResolver sprites = {}, bool allowMissingSprites = false);
    ~TemplateBuildContext();
    TemplateBuildContext(const TemplateBuildContext&) = delete;
    TemplateBuildContext& operator=(const TemplateBuildContext&) = delete;

    const std::string& TemplateName() const { return m_templateName; }

    // Records an error at place ("UI/Header: components[0] (Image)"); only the first one counts.
    void Fail(std::string_view place, std::string_view what);
    bool Failed() const { return !m_error.empty(); }
    // "place: what" of the first error, without the template name; empty when none.
    const std::string& ErrorText() const { return m_error; }

    // The sprite of that name; a placeholder (the name, no texture) when it is missing and missing
    // sprites are allowed; nullptr and the reason otherwise (nothing is recorded).
    std::shared_ptr<Sprite> ResolveSprite(std::string_view name, std::string& whyNot);
    // Names of the sprites that were missing and replaced by placeholders, in the order met.
    const std::vector<std::string>& MissingSprites() const { return m_missingSprites; }

    void SetAudioClipResolver(AudioClipResolver clips) { m_clips = std::move(clips); }
    // The clip of that name; nullptr and the reason when there is none (nothing is recorded).
    std::shared_ptr<AudioClip> ResolveAudioClip(std::string_view name, std::string& whyNot);

    // A reference from holder along a relative path, assigned once the tree is complete. assign
    // answers false when the target node does not fit; the error then says it "has no " expected.
    using AssignReference = std::function<bool(Node& target)>;
    void AddReference(Node& holder, std::string_view path, std::string place, AssignReference assign,
                      std::string_view expected = {});
    // Resolves every recorded reference inside the tree of root: paths may not leave it. False
    // (and the error recorded) at the first dangling one.
    bool ResolveReferences(Node& root);
    std::size_t PendingReferenceCount() const { return m_references.size(); }

private:
    struct PendingReference {
        Node* holder;  // borrowed: the tree under construction outlives the build's references
        std::string path;
        std::string place;
        std::string expected;
        AssignReference assign;
    };
    std::string m_templateName;
    SpriteResolver m_sprites;
    AudioClipResolver m_clips;
    bool m_allowMissingSprites;
    std::string m_error;
    std::vector<std::string> m_missingSprites;
    std::vector<PendingReference> m_references;
};

// The node at a template-relative path from holder: "A/B" (descendants), "." (holder), ".."
// (parent), "../Sibling", "/" or "/A/B" (from root). Never goes above root. nullptr when missing.
Node* FindRelativeNode(Node& holder, std::string_view path, const Node& root);

// A name and its enumerator, for ReadEnum.
template <typename E>
struct EnumName {
    std::string_view name;
    E value;
};

// Where a component object sits, put into words only when a message needs it. The views must
// outlive the readers that use them.
struct FieldPlace {
    static constexpr std::size_t kNoComponent = static_cast<std::size_t>(-1);
    std::string_view nodePath;                   // "UI/Header"
    std::size_t componentIndex = kNoComponent;   // ": components[1]"
    std::string_view typeName;                   // " (Button)"
};

// Reads the fields of one JSON object (a component's, or a nested object of one). Every Read
// leaves out untouched when the key is absent, so the C++ member defaults are the JSON defaults,
// and answers false after recording an error that names the field when the value has the wrong
// type or range. Every key a factory reads is marked; the loader reports any key left unread.
class FieldReader {
public:
    // place names the object for messages ("UI/Header: components[0] (Image)"); keyPrefix is put
    // before the keys of nested objects ("clips.open.").
    FieldReader(TemplateBuildContext& context, const nlohmann::json& object, Node& holder, std::string place,
                std::string keyPrefix = {});
    // The loader's form: the place stays in pieces until a message needs it.
    FieldReader(TemplateBuildContext& context, const nlohmann::json& object, Node& holder, FieldPlace place);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    Node& Holder() const { return m_holder; }
    TemplateBuildContext& Context() const { return m_context; }
    std::string Place() const;
    bool Has(std::string_view key) const;
    bool Failed() const { return m_context.Failed(); }
    // Records an error about the field key.
    void Fail(std::string_view key, std::string_view what);

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vec2& out);  // [x, y]
    bool Read(std::string_view key, Vec3& out);  // [x, y] (z = 0) or [x, y, z]
    bool Read(std::string_view key, Color& out);  // [r, g, b] / [r, g, b, a] in 0..1, "#RRGGBB[AA]"
    bool Read(std::string_view key, Rect& out);   // [x, y, width, height]
    bool Read(std::string_view key, std::vector<bool>& out);
    bool Read(std::string_view key, std::vector<int>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    bool Read(std::string_view key, std::vector<Vec2>& out);
    bool Read(std::string_view key, std::vector<Vec3>& out);
    bool Read(std::string_view key, std::vector<Color>& out);

    // An enumerator by its name; the error lists the names allowed.
    template <typename E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<EnumName<E>> names);
    // The same over a list kept elsewhere (a table of names other readers share).
    template <typename E>
    bool ReadEnum(std::string_view key, E& out, std::span<const EnumName<E>> names);

    // A sprite by name through the build's resolver; null clears out.
    bool ReadSprite(std::string_view key, std::shared_ptr<Sprite>& out);
    bool ReadSprite(std::string_view key, std::shared_ptr<const Sprite>& out);
    bool ReadSpriteList(std::string_view key, std::vector<std::shared_ptr<Sprite>>& out);
    // An audio clip by name through the build's clip resolver; null clears out.
    bool ReadAudioClip(std::string_view key, std::shared_ptr<AudioClip>& out);

    // A node by its path relative to the holder, assigned after the whole tree is built, so out
    // must stay where it is until then (a member of the component, not a local). null leaves the
    // handle empty; a path that finds no node fails the build.
    bool ReadNodeRef(std::string_view key, Handle<Node>& out);
    bool ReadNodeRefList(std::string_view key, std::vector<Handle<Node>>& out);
    // The component T of the node at the path (the first T on it); typeName is for messages.
    template <typename T>
    bool ReadComponentRef(std::string_view key, Handle<T>& out, std::string_view typeName);
    template <typename T>
    bool ReadComponentRefList(std::string_view key, std::vector<Handle<T>>& out, std::string_view typeName);

    // A nested object read by visit like a component's own (unread keys are reported).
    bool ReadObject(std::string_view key, const std::function<bool(FieldReader& object)>& visit);
    // Nested objects. Each element (or member value) must be an object; visit gets a reader over
    // it whose unread keys are reported like the component's own. visit answers false to stop.
    bool ForEachObject(std::string_view key, const std::function<bool(FieldReader& element, std::size_t index)>& visit);
    bool ForEachMember(std::string_view key,
                       const std::function<bool(std::string_view name, FieldReader& member)>& visit);

    // The raw value (marked as read), or nullptr when absent; for fields no Read fits.
    const nlohmann::json* Raw(std::string_view key);

    // Records an error for the first key nobody read (keys starting with "//" are comments).
    // False when there was one.
    bool CheckAllFieldsRead();

private:
    struct NestedTag {};
    FieldReader(NestedTag, const FieldReader& parent, const nlohmann::json& object, std::string keyPrefix);
    const nlohmann::json* Take(std::string_view key);
    bool IsRead(std::string_view key) const;
    bool ReadEnumIndex(std::string_view key, const nlohmann::json& value, std::size_t& index,
                       const std::vector<std::string_view>& names);
    bool ReadPath(std::string_view key, const nlohmann::json& value, std::string& path);
    bool ReadRefPaths(std::string_view key, std::vector<std::string>& paths);
    void AddRef(std::string_view key, const std::string& path, TemplateBuildContext::AssignReference assign,
                std::string_view expected = {});

    TemplateBuildContext& m_context;
    const nlohmann::json& m_object;
    Node& m_holder;
    std::string m_ownedPlace;  // the place when it was given whole
    FieldPlace m_place;
    std::string m_keyPrefix;
    void IndexKeys();
    // Objects here hold a handful of keys: they are listed once, then every read scans the short
    // list comparing lengths first, which beats a tree lookup per key. Larger objects use find.
    struct Key {
        std::string_view name;  // view into m_object's key
        const nlohmann::json* value;
    };
    static constexpr std::size_t kIndexedKeys = 16;
    std::array<Key, kIndexedKeys> m_keys;
    std::size_t m_keyCount = 0;
    bool m_indexed = false;
    std::uint32_t m_readMask = 0;                // bit i: m_keys[i] was read
    std::vector<std::string_view> m_readOverflow;  // keys read in a large object
    std::size_t m_readCount = 0;
};

// Adds a configured component to the node and answers it, or nullptr after recording an error in
// the reader. The node is detached and not live while factories run.
using ComponentFactory = std::function<Component*(Node& node, FieldReader& fields)>;

class ComponentRegistry {
public:
    // Adds a type; false with one log line when the name is empty or taken (the first one stays).
    bool Register(std::string typeName, ComponentFactory factory);
    // Shorthand for the usual factory: adds a default-made T, then configure(T&, FieldReader&).
    template <typename T, typename Configure>
    bool RegisterType(std::string typeName, Configure configure);
    bool Unregister(std::string_view typeName);
    // The factory of that type, or nullptr; borrowed until the registry changes.
    const ComponentFactory* Find(std::string_view typeName) const;
    bool Has(std::string_view typeName) const { return Find(typeName) != nullptr; }
    std::vector<std::string> TypeNames() const;  // sorted

private:
    std::map<std::string, ComponentFactory, std::less<>> m_factories;
};

// The process-wide registry that templates use unless told otherwise. Main thread only.
ComponentRegistry& GetComponentRegistry();
// Registers every engine component type (builtin_components.cpp). The first call does the work;
// later calls do nothing.
void RegisterBuiltinComponents();
// The same into any registry (tests, tools); false when a name was taken already.
bool RegisterBuiltinComponents(ComponentRegistry& registry);

// ---------------------------------------------------------------- templates

template <typename E>
bool FieldReader::ReadEnum(std::string_view key, E& out, std::initializer_list<EnumName<E>> names) {
    return ReadEnum(key, out, std::span<const EnumName<E>>(names.begin(), names.size()));
}

template <typename E>
bool FieldReader::ReadEnum(std::string_view key, E& out, std::span<const EnumName<E>> names) {
    const nlohmann::json* value = Take(key);
    if (value == nullptr) return true;
    std::vector<std::string_view> list;
    list.reserve(names.size());
    for (const EnumName<E>& n : names) list.push_back(n.name);
    std::size_t index = 0;
    if (!ReadEnumIndex(key, *value, index, list)) return false;
    out = names[index].value;
    return true;
}

template <typename T>
bool FieldReader::ReadComponentRef(std::string_view key, Handle<T>& out, std::string_view typeName) {
    const nlohmann::json* value = Take(key);
    if (value == nullptr) return true;
    std::string path;
    if (!ReadPath(key, *value, path)) return false;
    out.Reset();
    if (path.empty()) return true;
    Handle<T>* target = &out;
    AddRef(key, path, [target](Node& node) {
        T* component = node.template GetComponent<T>();
        *target = Handle<T>(component);
        return component != nullptr;
    }, typeName);
    return true;
}

template <typename T>
bool FieldReader::ReadComponentRefList(std::string_view key, std::vector<Handle<T>>& out, std::string_view typeName) {
    std::vector<std::string> paths;
    if (!Has(key)) return true;
    if (!ReadRefPaths(key, paths)) return false;
    out.assign(paths.size(), Handle<T>{});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;
        std::vector<Handle<T>>* list = &out;
        AddRef(key, paths[i], [list, i](Node& node) {
            T* component = node.template GetComponent<T>();
            (*list)[i] = Handle<T>(component);
            return component != nullptr;
        }, typeName);
    }
    return true;
}

template <typename T, typename Configure>
bool ComponentRegistry::RegisterType(std::string typeName, Configure configure) {
    return Register(std::move(typeName), [configure](Node& node, FieldReader& fields) -> Component* {
        T* component = node.template AddComponent<T>();
        configure(*component, fields);
        return component;
    });
}

}  // namespace engine
