/*
 * Dry-runs a template through the engine's TemplateLoader and turns the outcome into an optional
 * fault text. CheckTemplate gives the loader resolvers that answer only known sprite and clip
 * names, loads the JSON, lets the built tree go and passes an error through WithoutTemplatePrefix.
 * When the caller gives no registry, the process-wide one is filled first, once per process.
 */
#include "packer/template_check.h"

#include <memory>

#include "packer/game_components.h"
#include "platform/assets.h"
#include "platform/component_registry.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"

namespace kuroha::packer {
namespace {

// The loader's message reads "Template: [name] <place>: <what>"; the packer names the file
// instead, so the bracketed template name is dropped.
std::string WithoutTemplatePrefix(const std::string& line, std::string_view templateName) {
    // Matched only at the start: for template "a", "Template: [a] x: y" becomes "x: y". A line
    // that starts otherwise comes back whole.
    const std::string prefix = "Template: [" + std::string(templateName) + "] ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

void EnsureRegistered() {
    // A static's initialiser runs on the first call only, so later checks do not register the
    // types again.
    static const bool registered = [] {
        engine::RegisterBuiltinComponents();
        RegisterGameComponentsForValidation();
        return true;
    }();
    (void)registered;
}

}  // namespace

std::optional<std::string> CheckTemplate(std::string_view templateName, std::string_view jsonText,
                                         const TemplateCheckOptions& options) {
    if (options.registry == nullptr) EnsureRegistered();
    const KnownNames* known = options.known;
    engine::TemplateOptions loaderOptions;
    // The fault goes back to the caller as text, so the loader need not log it too.
    loaderOptions.logErrors = false;
    loaderOptions.registry = options.registry;
    loaderOptions.sprites = [known](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        if (known == nullptr || !known->sprites.contains(name)) return nullptr;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::string(name);
        return sprite;
    };
    loaderOptions.clips = [known](std::string_view name) -> std::shared_ptr<engine::AudioClip> {
        if (known == nullptr || !known->clips.contains(name)) return nullptr;
        return std::make_shared<engine::AudioClip>(std::string(name), engine::AudioFormatFromFileName(name),
                                                   std::vector<std::uint8_t>{});
    };
    if (options.includes) loaderOptions.includes = options.includes;

    engine::TemplateLoader loader(std::move(loaderOptions));
    engine::Result<std::unique_ptr<engine::Node>> tree = loader.Load(jsonText, templateName);
    if (tree) return std::nullopt;
    return WithoutTemplatePrefix(tree.ErrorText(), templateName);
}

}  // namespace kuroha::packer
