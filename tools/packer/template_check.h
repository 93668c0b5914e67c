#pragma once
// Checks a template the way the game will build it: the engine's own TemplateLoader parses and
// builds the tree (so the schema, the component types and their fields are exactly the game's),
// references are resolved inside the tree, and every sprite and clip name must be one the build
// ships. Nothing is drawn or played: names resolve to stand-ins that carry the name only.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace kuroha::packer {

// The names a template may use for pictures and sounds.
struct KnownNames {
    std::set<std::string, std::less<>> sprites;  // "kuroha_bg_top", "Sprites/bt_sound_on", ...
    std::set<std::string, std::less<>> clips;    // "Audio/SE/se_button1", "kuroha_bgm_main", ...
};

struct TemplateCheckOptions {
    const KnownNames* known = nullptr;  // nullptr: no sprite or clip name is known
    // The JSON text of another template of that name, for "include" nodes; empty: includes fail.
    std::function<std::optional<std::string>(std::string_view templateName)> includes;
    // nullptr: the process-wide registry (engine types, then RegisterGameComponentsForValidation).
    const engine::ComponentRegistry* registry = nullptr;
};

// Nothing when the template builds; otherwise "<place>: <what>" of the first fault as the
// template loader words it ("bg_game01_01/Canvas: components[0]: unknown component type ...").
std::optional<std::string> CheckTemplate(std::string_view templateName, std::string_view jsonText,
                                         const TemplateCheckOptions& options);

}  // namespace kuroha::packer
