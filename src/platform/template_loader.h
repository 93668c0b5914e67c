#pragma once
// Node trees from JSON templates (rooms, item, spare and puzzle views, the scenes). A template is
// built into a detached tree first; references between its nodes are resolved once the whole tree
// exists, and only then is it attached, so Awake always sees its references set. Any fault gives
// one log line naming the template and the place, and no tree at all. docs/templates.md is the
// schema.
//
// Cost: parsing is the larger part (about 1.1 ms for the 57 KB of a 300-node view, against about
// 0.6 ms to build it from the parsed JSON), so code that builds one template often keeps the parsed
// JSON and calls Build or Instantiate.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/component_registry.h"
#include "platform/node.h"
#include "platform/result.h"

namespace engine {

// The JSON text of the template of that name, or nothing when there is none ("include" nodes).
using IncludeResolver = std::function<std::optional<std::string>(std::string_view templateName)>;

struct TemplateOptions {
    SpriteResolver sprites;           // empty: any "sprite" field is an error unless missing ones are allowed
    bool allowMissingSprites = false;  // unknown names become placeholders (name only, no picture)
    AudioClipResolver clips;           // empty: any "clip" field is an error
    IncludeResolver includes;          // empty: "include" nodes are an error
    const ComponentRegistry* registry = nullptr;  // nullptr: the process-wide one, built-ins registered
    bool logErrors = true;             // the one line per failure; off for callers that report it
};

class TemplateLoader {
public:
    explicit TemplateLoader(TemplateOptions options = {}) : m_options(std::move(options)) {}

    const TemplateOptions& Options() const { return m_options; }
    void SetOptions(TemplateOptions options) { m_options = std::move(options); }

    // Empties the process-wide store of parsed layouts, so the next build parses again (the
    // benchmarks of a first start).
    static void ForgetParsedLayouts();

    // Parses JSON text; the error (also logged) quotes the parser's line and column.
    Result<nlohmann::json> Parse(std::string_view jsonText, std::string_view templateName) const;

    // A detached tree owned by the caller, or the error (logged) and nothing built anywhere.
    Result<std::unique_ptr<Node>> Load(std::string_view jsonText, std::string_view templateName) const;
    Result<std::unique_ptr<Node>> Build(const nlohmann::json& tree, std::string_view templateName) const;

    // Builds the tree and appends it under parent (owned by parent); its components wake when
    // parent is live. On failure parent is left as it was.
    Result<Node*> Instantiate(const nlohmann::json& tree, Node& parent, std::string_view templateName) const;
    Result<Node*> InstantiateText(std::string_view jsonText, Node& parent, std::string_view templateName) const;

    // A scene template: its root stands for the scene and holds no components; its children become
    // the nodes under sceneRoot, all attached before any of them wakes. Answers their number.
    Result<std::size_t> BuildScene(const nlohmann::json& tree, Node& sceneRoot, std::string_view templateName) const;
    // The same from the scene's text, parsed once and kept like any layout (a scene is built again
    // on every return to the title, and in the tools on every restore).
    Result<std::size_t> BuildSceneText(std::string_view jsonText, Node& sceneRoot, std::string_view templateName) const;

private:
    Result<std::unique_ptr<Node>> Fail(std::string_view templateName, const std::string& what) const;
    // The parsed tree of the text, from the process-wide store or parsed now and kept there.
    Result<std::shared_ptr<const nlohmann::json>> KeptTree(std::string_view jsonText, std::string_view templateName) const;

    TemplateOptions m_options;
};

// One-call forms of TemplateLoader::Instantiate (the second with the process-wide registry and
// only a sprite resolver).
Result<Node*> InstantiateTemplate(const nlohmann::json& tree, Node& parent, std::string_view templateName,
                                  const TemplateOptions& options = {});
Result<Node*> InstantiateTemplate(const nlohmann::json& tree, Node& parent, std::string_view templateName,
                                  SpriteResolver sprites);

}  // namespace engine
