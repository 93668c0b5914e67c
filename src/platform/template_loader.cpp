/*
 * Turns JSON layout text into a detached tree of nodes with their components, then hands it over
 * or hangs it under a live parent. Text goes through a process-wide cache of parsed trees; a
 * builder made for one build then walks the tree depth first, expanding includes in place, and
 * records errors in a context that the caller checks at the end. A failed build hands back no tree
 * and leaves the live parent untouched, because attaching comes last. References between nodes are
 * resolved after the whole tree stands, and scenes add a step that delays activation until every
 * top-level node is attached.
 */
#include "platform/template_loader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/log.h"

namespace engine {

namespace {

// Parsed templates by their text: a scene is built again from the same layouts (a return to the
// title, a restore in the tools), and parsing them anew took most of a rebuild. The text is kept
// and compared whole, so a changed layout is parsed again; the cache holds a bounded number.
using Json = nlohmann::json;

class ParsedTemplates {
public:
    // Shared: a tree being built stays alive even if the cache is emptied meanwhile.
    std::shared_ptr<const Json> Find(std::string_view text) const {
        auto it = m_trees.find(text);  // looked up by the view: a scene's text is not copied to ask
        return it == m_trees.end() ? nullptr : it->second;
    }
    // Drops only the cache's own shares; a build that still holds a tree from Find or Add keeps
    // walking it.
    void Clear() { m_trees.clear(); }
    std::shared_ptr<const Json> Add(std::string_view text, Json tree) {
        // The cache is emptied whole instead of dropping single entries: with 256 texts kept, the
        // next Add clears them all and leaves one entry.
        if (m_trees.size() >= kMaxTemplates) m_trees.clear();
        auto shared = std::make_shared<const Json>(std::move(tree));
        m_trees.insert_or_assign(std::string(text), shared);
        return shared;
    }

private:
    // The is_transparent mark here and the transparent std::equal_to<> in the map are both needed
    // for find to take a string_view; without either, a lookup would need a std::string key.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static constexpr std::size_t kMaxTemplates = 256;
    std::unordered_map<std::string, std::shared_ptr<const Json>, TextHash, std::equal_to<>> m_trees;
};

// One cache serves every loader in the process and is made on first use. It has no lock, so
// callers must not load or clear from several threads at once.
ParsedTemplates& Parsed() {
    static ParsedTemplates cache;
    return cache;
}

}  // namespace

namespace {

using Json = nlohmann::json;

// Deeper trees than this are taken for damaged files (and would risk the stack).
constexpr int kMaxNodeDepth = 64;
// Compared with the include stack, which also holds the outermost template's name. Eight includes
// may nest below that template; at the ninth the stack already holds nine names and the include is
// refused.
constexpr int kMaxIncludeDepth = 8;
// Layer of a node that has no parent and names none itself; children start from their parent's
// layer instead.
constexpr const char* kDefaultLayer = "Default";

// Words a JSON value's kind for "got ..." in error texts. Signed, unsigned and floating-point
// numbers are separate kinds in the library and share the default branch.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::null: return "null";
        default: return "a number";
    }
}

// Builds one template's nodes into detached trees. Errors go to the shared context; every
// function answers nullptr once it has recorded one.
class TreeBuilder {
public:
    // Keeps references only, so the context, options and registry must outlive the builder.
    TreeBuilder(TemplateBuildContext& context, const TemplateOptions& options, const ComponentRegistry& registry)
        : m_context(context), m_options(options), m_registry(registry) {}

    // Puts the template's own name on the include stack first, so an include that leads back to it
    // is caught. The name is not popped, which fits a builder used for one build.
    std::unique_ptr<Node> BuildRoot(const Json& object, std::string_view templateName) {
        m_includeStack.emplace_back(templateName);
        return BuildNode(object, nullptr, std::string(), "(root)", 0);
    }

private:
    // The slot, such as "children[2]" or "(root)", stands in for the node in error places until
    // its name has been read.
    std::unique_ptr<Node> BuildNode(const Json& object, const Node* parent, const std::string& parentPath,
                                    std::string_view slot, int depth);
    std::unique_ptr<Node> BuildInclude(const Json& object, const Node* parent, const std::string& parentPath,
                                       std::string_view slot, int depth);
    bool ReadName(const Json& object, const std::string& parentPath, std::string_view slot, std::string& name);
    bool ReadTransform(FieldReader& fields, Node& node);
    bool ReadRect(FieldReader& fields, Node& node);
    bool ReadScale(FieldReader& fields, Node& node);
    bool BuildComponents(FieldReader& fields, Node& node, const std::string& path);
    bool BuildComponent(const Json& entry, std::size_t index, Node& node, const std::string& path);
    bool BuildChildren(FieldReader& fields, Node& node, const std::string& path, int depth);

    // An empty parent path adds no slash: "" and "Menu" give "Menu", then "Menu" and "Title" give
    // "Menu/Title".
    static std::string JoinPath(const std::string& parentPath, std::string_view piece) {
        if (parentPath.empty()) return std::string(piece);
        std::string path;
        path.reserve(parentPath.size() + 1 + piece.size());
        path += parentPath;
        path += '/';
        path += piece;
        return path;
    }

    TemplateBuildContext& m_context;
    const TemplateOptions& m_options;
    const ComponentRegistry& m_registry;
    // Templates being expanded right now, outermost first. A finished include is taken off again,
    // so the same template may appear twice side by side.
    std::vector<std::string> m_includeStack;
};

// Runs before a FieldReader exists, because both the node and the reader's place need the name.
// Errors therefore go straight to the context under the slot, for example "Menu/children[2]".
bool TreeBuilder::ReadName(const Json& object, const std::string& parentPath, std::string_view slot, std::string& name) {
    auto it = object.find("name");
    if (it == object.end()) {
        m_context.Fail(JoinPath(parentPath, slot), "missing \"name\"");
        return false;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        m_context.Fail(JoinPath(parentPath, slot), "field \"name\": expected a non-empty string, got " + Describe(*it));
        return false;
    }
    name = it->get_ref<const std::string&>();
    // Paths are split at "/" and "." and ".." are path steps, so such names could never be found.
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        m_context.Fail(JoinPath(parentPath, slot), "field \"name\": \"" + name + "\" cannot be used in node paths");
        return false;
    }
    return true;
}

// Builds a node with its whole subtree and returns it detached. The parent is consulted only for
// its layer; attaching is left to the caller, so a failure at any level simply frees what was
// built.
std::unique_ptr<Node> TreeBuilder::BuildNode(const Json& object, const Node* parent, const std::string& parentPath,
                                             std::string_view slot, int depth) {
    if (!object.is_object()) {
        m_context.Fail(JoinPath(parentPath, slot), "expected a node object, got " + Describe(object));
        return nullptr;
    }
    // The root is depth 0, so a node at depth 64 is still built and one at 65 is refused. Checking
    // before the recursion goes on is what bounds the stack.
    if (depth > kMaxNodeDepth) {
        m_context.Fail(JoinPath(parentPath, slot), "nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        return nullptr;
    }
    // Branches off before the name is read, since an include row may leave out its name and take
    // the included root's.
    if (object.contains("include")) return BuildInclude(object, parent, parentPath, slot, depth);

    std::string name;
    if (!ReadName(object, parentPath, slot, name)) return nullptr;
    std::string path = JoinPath(parentPath, name);
    auto node = std::make_unique<Node>(name);
    FieldReader fields(m_context, object, *node, FieldPlace{path});
    // The name was already taken by ReadName; asking for it here marks it as read, so the closing
    // check for unread fields accepts it.
    fields.Raw("name");

    bool active = true;
    std::string layer = parent ? parent->Layer() : std::string(kDefaultLayer);
    fields.Read("active", active);
    if (fields.Read("layer", layer) && layer.empty()) fields.Fail("layer", "expected a layer name, got an empty string");
    // Also collects a failure of "active" or "layer", whose reads above did not return early.
    if (fields.Failed() || !ReadTransform(fields, *node)) return nullptr;
    // Must be set before the children are built, because each child copies its starting layer from
    // this node.
    node->SetLayer(std::move(layer));
    node->SetActive(active);
    if (!BuildComponents(fields, *node, path)) return nullptr;
    if (!BuildChildren(fields, *node, path, depth)) return nullptr;
    // Has to come last: transform, components and children are all read through this same reader,
    // and an earlier check would reject their keys as unread.
    if (!fields.CheckAllFieldsRead()) return nullptr;
    return node;
}

// A node is placed either by "rect" or by "position", while rotation and scale apply to both
// kinds. Keys left out keep the defaults set here or by the node.
bool TreeBuilder::ReadTransform(FieldReader& fields, Node& node) {
    if (fields.Has("rect")) {
        // A UI node's x and y come from its rectangle; a second place to say them would conflict.
        if (fields.Has("position")) {
            fields.Raw("position");
            fields.Fail("position", "a node with \"rect\" is placed by \"rect.position\"");
            return false;
        }
        if (!ReadRect(fields, node)) return false;
    } else {
        Vec3 position{};
        if (!fields.Read("position", position)) return false;
        node.SetLocalPosition(position);
    }
    float rotation = 0;
    if (!fields.Read("rotation", rotation)) return false;
    node.SetLocalRotation(rotation);
    return ReadScale(fields, node);
}

// Keys missing from "rect" keep RectTransform's own defaults, and the node receives the rectangle
// only after the whole object was read.
bool TreeBuilder::ReadRect(FieldReader& fields, Node& node) {
    RectTransform r;
    bool ok = fields.ReadObject("rect", [&r](FieldReader& rect) {
        rect.Read("anchorMin", r.anchorMin);
        rect.Read("anchorMax", r.anchorMax);
        rect.Read("pivot", r.pivot);
        rect.Read("position", r.anchoredPosition);
        rect.Read("size", r.sizeDelta);
        return true;
    });
    if (!ok) return false;
    node.SetRect(r);
    return true;
}

// Accepts one number or a vector. 0.5 becomes (0.5, 0.5, 1) and [2, 3] becomes (2, 3, 1); without
// the key the node keeps the scale it was made with.
bool TreeBuilder::ReadScale(FieldReader& fields, Node& node) {
    const Json* scale = fields.Raw("scale");
    if (scale == nullptr) return true;
    if (scale->is_number()) {
        float s = 1;
        if (!fields.Read("scale", s)) return false;
        node.SetLocalScale({s, s, 1});
        return true;
    }
    Vec3 v{1, 1, 1};
    if (!fields.Read("scale", v)) return false;
    if (scale->size() == 2) v.z = 1;  // a 2D scale leaves depth alone
    node.SetLocalScale(v);
    return true;
}

// Components are made in array order, and the first failure ends the node.
bool TreeBuilder::BuildComponents(FieldReader& fields, Node& node, const std::string& path) {
    const Json* list = fields.Raw("components");
    if (list == nullptr) return true;
    if (!list->is_array()) {
        fields.Fail("components", "expected an array of component objects, got " + Describe(*list));
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!BuildComponent((*list)[i], i, node, path)) return false;
    }
    return true;
}

bool TreeBuilder::BuildComponent(const Json& entry, std::size_t index, Node& node, const std::string& path) {
    // A lambda, so the text is put together only when an error needs it. The second component of
    // Menu/Title reads "Menu/Title: components[1]".
    auto place = [&] { return path + ": components[" + std::to_string(index) + "]"; };
    if (!entry.is_object()) {
        m_context.Fail(place(), "expected a component object, got " + Describe(entry));
        return false;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        m_context.Fail(place(), typeIt == entry.end() ? "missing \"type\"" : "field \"type\": expected a string, got " + Describe(*typeIt));
        return false;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    const ComponentFactory* factory = m_registry.Find(type);
    if (factory == nullptr) {
        m_context.Fail(place(), "unknown component type \"" + type + "\"");
        return false;
    }
    // Each component entry gets its own reader, shared with the factory, so that keys read on
    // either side count toward the unread-field check.
    FieldReader fields(m_context, entry, node, FieldPlace{path, index, type});
    fields.Raw("type");
    bool enabled = true;
    if (!fields.Read("enabled", enabled)) return false;
    Component* component = (*factory)(node, fields);
    // A factory that returns null without recording a reason gets one recorded here, so the build
    // fails with a message.
    if (component == nullptr && !fields.Failed()) fields.Context().Fail(fields.Place(), "the factory made no component");
    // Runs after the factory, which is what reads the keys special to its type; before it, those
    // would all look unknown.
    if (fields.Failed() || !fields.CheckAllFieldsRead()) return false;
    // The flag was read before the component existed and is applied only once the factory has
    // finished with it.
    component->SetEnabled(enabled);
    return true;
}

// Recurses into BuildNode one level deeper and passes this node as the parent, so its layer is
// inherited.
bool TreeBuilder::BuildChildren(FieldReader& fields, Node& node, const std::string& path, int depth) {
    const Json* children = fields.Raw("children");
    if (children == nullptr) return true;
    if (!children->is_array()) {
        fields.Fail("children", "expected an array of node objects, got " + Describe(*children));
        return false;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        std::string slot = "children[" + std::to_string(i) + "]";
        std::unique_ptr<Node> child = BuildNode((*children)[i], &node, path, slot, depth + 1);
        if (!child) return false;
        // A child is attached only when its own subtree is complete, and in array order, which
        // becomes the hierarchy order.
        node.AddChild(std::move(child));
    }
    return true;
}

// Replaces an include row by the root of another template, then lays the row's own keys over that
// root. The row adds no level of its own, so depth passes through unchanged and the node limit
// counts across templates.
std::unique_ptr<Node> TreeBuilder::BuildInclude(const Json& object, const Node* parent, const std::string& parentPath,
                                                std::string_view slot, int depth) {
    std::string place = JoinPath(parentPath, slot);
    const Json& nameValue = object.at("include");
    if (!nameValue.is_string() || nameValue.get_ref<const std::string&>().empty()) {
        m_context.Fail(place, "field \"include\": expected a template name, got " + Describe(nameValue));
        return nullptr;
    }
    const std::string& included = nameValue.get_ref<const std::string&>();
    place += " (include " + included + ")";
    if (!m_options.includes) {
        m_context.Fail(place, "includes are not available here");
        return nullptr;
    }
    // The search catches cycles: with A including B, the stack is [A, B] and an include of A
    // inside B stops here. The size check bounds chains of different names.
    if (std::find(m_includeStack.begin(), m_includeStack.end(), included) != m_includeStack.end() ||
        static_cast<int>(m_includeStack.size()) > kMaxIncludeDepth) {
        m_context.Fail(place, "includes itself through a chain of includes");
        return nullptr;
    }
    std::optional<std::string> text = m_options.includes(included);
    if (!text) {
        m_context.Fail(place, "unknown template \"" + included + "\"");
        return nullptr;
    }
    // This local share must live until BuildNode returns: a nested include may add to the cache
    // and empty it while this tree is still being walked.
    std::shared_ptr<const Json> tree = Parsed().Find(*text);
    if (!tree) {
        try {
            // Parsing comes before Add, so malformed text throws without leaving an entry in the
            // cache.
            tree = Parsed().Add(*text, Json::parse(*text));
        } catch (const Json::exception& e) {
            m_context.Fail(place, std::string("malformed JSON: ") + e.what());
            return nullptr;
        }
    }
    // Places inside the included template read "Parent/(include row)/Row/Title".
    m_includeStack.push_back(included);
    // The including parent is passed on, so an included root without a layer inherits it just as
    // an inline node would.
    std::unique_ptr<Node> node = BuildNode(*tree, parent, JoinPath(parentPath, "(include " + included + ")"), "(root)", depth);
    // Popped before the result is checked, which keeps the stack balanced on failure too.
    m_includeStack.pop_back();
    if (!node) return nullptr;

    // The include's own keys override the included root's name, position and activity.
    FieldReader fields(m_context, object, *node, place);
    fields.Raw("include");
    // The included root's values serve as defaults, so a key missing from the row leaves them as
    // they are.
    std::string name = node->Name();
    bool active = node->IsActiveSelf();
    Vec3 position = node->LocalPosition();
    // For a node with a rectangle, "position" means its anchored position, so the default has to
    // come from there.
    if (const RectTransform* rect = node->FindRect()) position = {rect->anchoredPosition.x, rect->anchoredPosition.y, position.z};
    const Json* positionValue = fields.Raw("position");
    float keptZ = position.z;
    if (!fields.Read("name", name) || !fields.Read("active", active) || !fields.Read("position", position)) return nullptr;
    // Two numbers move the node without touching its depth: over a root at (1, 2, 5), [10, 20]
    // gives (10, 20, 5), while [10, 20, 7] also replaces z.
    if (positionValue && positionValue->size() == 2) position.z = keptZ;
    // Only "include", "name", "active" and "position" are read from the row. A further override
    // has to be read above this check or it is rejected.
    if (!fields.CheckAllFieldsRead()) return nullptr;
    // Repeats ReadName's rule, because a name given in the row does not pass through ReadName.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        m_context.Fail(place, "field \"name\": \"" + name + "\" cannot be used in node paths");
        return nullptr;
    }
    node->SetName(std::move(name));
    node->SetActive(active);
    // Only x and y reach a rectangle; z is used for plain nodes alone.
    if (node->HasRect()) {
        node->SetAnchoredPosition(position.XY());
    } else {
        node->SetLocalPosition(position);
    }
    return node;
}

}  // namespace

// ---------------------------------------------------------------- loader

Result<std::unique_ptr<Node>> TemplateLoader::Fail(std::string_view templateName, const std::string& what) const {
    // Builds the one error line, such as "Template: [menu] malformed JSON: ...", logs it if the
    // options ask for that, and returns it. Callers with another result type wrap its text in a
    // new Error, so it is logged once.
    std::string line = "Template: [" + std::string(templateName) + "] " + what;
    if (m_options.logErrors) Log::Error(line);
    return Error{std::move(line)};
}

// Empties the cache for every loader in the process, not just this one.
void TemplateLoader::ForgetParsedLayouts() { Parsed().Clear(); }

// Parses anew at each call and does not touch the cache; KeptTree is the caching way in.
Result<Json> TemplateLoader::Parse(std::string_view jsonText, std::string_view templateName) const {
    try {
        return Json::parse(jsonText);
    } catch (const Json::exception& e) {
        return Error{Fail(templateName, std::string("malformed JSON: ") + e.what()).ErrorText()};
    }
}

// The text alone is the key, and the name serves only for errors, so two templates with equal text
// share one tree. A failed parse is not kept and is tried again next time.
Result<std::shared_ptr<const Json>> TemplateLoader::KeptTree(std::string_view jsonText, std::string_view templateName) const {
    if (std::shared_ptr<const Json> cached = Parsed().Find(jsonText)) return cached;
    Result<Json> tree = Parse(jsonText, templateName);
    if (!tree) return Error{tree.ErrorText()};
    return Parsed().Add(jsonText, std::move(*tree));
}

Result<std::unique_ptr<Node>> TemplateLoader::Load(std::string_view jsonText, std::string_view templateName) const {
    Result<std::shared_ptr<const Json>> tree = KeptTree(jsonText, templateName);
    if (!tree) return Error{tree.ErrorText()};
    // The first star opens the Result, the second the shared pointer. The local keeps its share
    // until Build returns, even if an include empties the cache.
    return Build(**tree, templateName);
}

Result<std::unique_ptr<Node>> TemplateLoader::Build(const Json& tree, std::string_view templateName) const {
    // The process-wide registry always knows the engine's own types, whoever forgot to register them.
    if (m_options.registry == nullptr) RegisterBuiltinComponents();
    // A registry given in the options replaces the process-wide one entirely; built-in types are
    // not added to it here.
    const ComponentRegistry& registry = m_options.registry ? *m_options.registry : GetComponentRegistry();
    TemplateBuildContext context(std::string(templateName), m_options.sprites, m_options.allowMissingSprites);
    context.SetAudioClipResolver(m_options.clips);
    TreeBuilder builder(context, m_options, registry);
    std::unique_ptr<Node> root = builder.BuildRoot(tree, templateName);
    // Runs only on a complete tree. The context is asked again afterwards, so a tree whose
    // references failed is dropped as well.
    if (root) context.ResolveReferences(*root);
    if (context.Failed() || !root) return Fail(templateName, context.Failed() ? context.ErrorText() : "failed");

    // Sprites still listed as missing at this point do not fail the build; their names are
    // gathered into one information line, whatever logErrors says.
    const std::vector<std::string>& missing = context.MissingSprites();
    if (!missing.empty()) {
        std::string line = "Template: [" + std::string(templateName) + "] " + std::to_string(missing.size()) +
                           " missing sprite(s) left without a picture:";
        for (const std::string& name : missing) line += " " + name;
        Log::Info(line);
    }
    return root;
}

// Builds detached and attaches last, so a failure leaves the parent as it was. The parent owns the
// new node and the returned pointer is borrowed.
Result<Node*> TemplateLoader::Instantiate(const Json& tree, Node& parent, std::string_view templateName) const {
    Result<std::unique_ptr<Node>> built = Build(tree, templateName);
    if (!built) return Error{built.ErrorText()};
    return parent.AddChild(std::move(*built));
}

Result<std::size_t> TemplateLoader::BuildSceneText(std::string_view jsonText, Node& sceneRoot, std::string_view templateName) const {
    Result<std::shared_ptr<const Json>> tree = KeptTree(jsonText, templateName);
    if (!tree) return Error{tree.ErrorText()};
    return BuildScene(**tree, sceneRoot, templateName);
}

Result<Node*> TemplateLoader::InstantiateText(std::string_view jsonText, Node& parent, std::string_view templateName) const {
    Result<std::unique_ptr<Node>> built = Load(jsonText, templateName);
    if (!built) return Error{built.ErrorText()};
    return parent.AddChild(std::move(*built));
}

// The template's root is only a container: its children move under the scene root, and its own
// name, transform and active state are discarded with it.
Result<std::size_t> TemplateLoader::BuildScene(const Json& tree, Node& sceneRoot, std::string_view templateName) const {
    Result<std::unique_ptr<Node>> built = Build(tree, templateName);
    if (!built) return Error{built.ErrorText()};
    std::unique_ptr<Node>& root = *built;
    // Such components would vanish with the container, so they are refused before anything is
    // attached.
    if (!root->Components().empty()) {
        return Error{Fail(templateName, root->Name() + ": a scene's root holds no components; put them on a child")
                         .ErrorText()};
    }
    // Each node is parked inactive while it is attached, so no Awake runs before the whole scene
    // hangs under the live root; then they are switched back on in order. Handles, because an Awake
    // may already take a later node away.
    std::vector<std::pair<Handle<Node>, bool>> attached;
    attached.reserve(root->ChildCount());
    // Detach shortens the list, so index 0 is the next child each time: A, B, C leave in that
    // order until none remain.
    while (root->ChildCount() > 0) {
        std::unique_ptr<Node> child = root->Child(0)->Detach();
        // Read before the parking below overwrites it, so a node the layout marks inactive stays
        // inactive at the end.
        bool active = child->IsActiveSelf();
        child->SetActive(false);
        attached.emplace_back(Handle<Node>(sceneRoot.AddChild(std::move(child))), active);
    }
    for (auto& [node, active] : attached) {
        if (Node* n = node.Get()) n->SetActive(active);
    }
    // Counts the nodes attached, including one an Awake has since removed: three attached and one
    // destroyed still gives 3.
    return attached.size();
}

Result<Node*> InstantiateTemplate(const Json& tree, Node& parent, std::string_view templateName,
                                  const TemplateOptions& options) {
    // The loader is a temporary, but the returned node belongs to the parent and outlives it.
    return TemplateLoader(options).Instantiate(tree, parent, templateName);
}

// Shorthand for callers that supply only sprites; the other options keep the defaults of
// TemplateOptions.
Result<Node*> InstantiateTemplate(const Json& tree, Node& parent, std::string_view templateName, SpriteResolver sprites) {
    TemplateOptions options;
    options.sprites = std::move(sprites);
    return TemplateLoader(std::move(options)).Instantiate(tree, parent, templateName);
}

}  // namespace engine
