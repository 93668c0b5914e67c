#pragma once
// The shipped content templates (content/templates/generated) loaded as the game loads them, for the tests
// that hold rooms, close-ups and item views against the code that reads them. Pictures are known by
// their SVG sources (content/art/sprites, hand-made, and content/art/generated/sprites): the checks need their names, not their pixels.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "puzzles/puzzle_components.h"
#include "scene/touch_event.h"

namespace kuroha::test {

inline const std::string kSource = KUROHA_SOURCE_DIR;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool HasSpriteSource(const std::string& name) {
    return std::filesystem::exists(kSource + "/content/art/sprites/" + name + ".svg") ||
           std::filesystem::exists(kSource + "/content/art/generated/sprites/" + name + ".svg");
}

inline std::shared_ptr<engine::Sprite> SourceSprite(std::string_view name) {
    if (!HasSpriteSource(std::string(name))) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(name);
    return sprite;
}

// A template loader with the engine's components and the game's touch events and, for the
// close-ups, the puzzle controllers their animated views carry.
class ShippedTemplates {
public:
    enum class Components { Rooms, CloseUps };

    explicit ShippedTemplates(Components components) {
        engine::RegisterBuiltinComponents(m_registry);
        RegisterTouchEventComponent(m_registry);
        if (components == Components::CloseUps) RegisterPuzzleComponents(m_registry);
        engine::TemplateOptions options;
        options.registry = &m_registry;
        options.sprites = &SourceSprite;
        m_loader.SetOptions(options);
    }
    ShippedTemplates(const ShippedTemplates&) = delete;
    ShippedTemplates& operator=(const ShippedTemplates&) = delete;

    // content/templates/generated/<folder>/<name>.json as built; nullptr when there is none or it does not load.
    std::unique_ptr<engine::Node> Load(const std::string& folder, const std::string& name) const {
        const std::string path = kSource + "/content/templates/generated/" + folder + "/" + name + ".json";
        if (!std::filesystem::exists(path)) return nullptr;
        auto built = m_loader.Load(ReadText(path), name);
        return built ? std::move(built.Value()) : nullptr;
    }

private:
    engine::ComponentRegistry m_registry;
    engine::TemplateLoader m_loader;
};

}  // namespace kuroha::test
