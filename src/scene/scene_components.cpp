/*
 * Ties the game's component types and assets to the engine's template system. Registration maps
 * type names to field readers, which the template loaders need in place before they build nodes
 * carrying those components. Two loaders then turn template text into nodes: a shared one for
 * content views and a short-lived one for each built-in scene. Both resolve picture names through
 * the same sprite lookup, but only the shared one also searches the music package for sounds.
 */
#include "scene/scene_components.h"

#include <string>


#include "narrative/narrative_components.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/texture.h"
#include "puzzles/puzzle_components.h"
#include "scene/game_controller.h"
#include "scene/game_gesture_manager.h"
#include "scene/keyboard_play.h"
#include "scene/game_manager.h"
#include "scene/item_list_components.h"
#include "scene/room_manager.h"
#include "scene/scene_utilities.h"
#include "scene/touch_event.h"
#include "shell/shell_components.h"

namespace kuroha {
namespace {

constexpr const char* kSpritePackage = "ab_kuroha_sprite";
constexpr const char* kMusicPackage = "ab_kuroha_bgm";

bool RegisterOwnTypes(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<GameController>(
        GameController::kTypeName, [](GameController& controller, engine::FieldReader& fields) {
            fields.ReadNodeRef("messageDialog1", controller.messageDialog1);
        });
    // The call stands before "&& ok" so that short-circuiting cannot skip it: after one type
    // fails, the rest are still registered and the result stays false. Keep this order in new
    // lines.
    ok = registry.RegisterType<RoomManager>(RoomManager::kTypeName, [](RoomManager&, engine::FieldReader&) {}) && ok;
    ok = registry.RegisterType<Autodestruct>(Autodestruct::kTypeName, [](Autodestruct& self, engine::FieldReader& fields) {
        fields.Read("time", self.time);
    }) && ok;
    ok = registry.RegisterType<LanguageText>(LanguageText::kTypeName, [](LanguageText& self, engine::FieldReader& fields) {
        fields.Read("japanese", self.japanese);
        fields.Read("english", self.english);
    }) && ok;
    ok = registry.RegisterType<GameGestureManager>(GameGestureManager::kTypeName,
                                                   [](GameGestureManager&, engine::FieldReader&) {}) && ok;
    ok = registry.RegisterType<KeyboardPlay>(KeyboardPlay::kTypeName, [](KeyboardPlay&, engine::FieldReader&) {}) && ok;
    ok = RegisterItemListComponents(registry) && ok;
    ok = registry.RegisterType<UpdateShader>(UpdateShader::kTypeName, [](UpdateShader& self, engine::FieldReader& fields) {
        fields.Read("mats", self.mats);
    }) && ok;
    return ok;
}

}  // namespace

// Fills only the given registry and touches no once-only flag, so it can be called for several
// registries. One failed group makes the result false, but the later groups are still registered.
bool RegisterSceneComponents(engine::ComponentRegistry& registry) {
    bool ok = RegisterOwnTypes(registry);
    ok = RegisterTouchEventComponent(registry) && ok;
    ok = RegisterNarrativeComponents(registry) && ok;
    ok = RegisterShellComponents(registry) && ok;
    ok = RegisterPuzzleComponents(registry) && ok;
    return ok;
}

// Unlike the overload, this one drops the registration results and also installs the game as the
// puzzle host, so filling a registry through the overload does not set up that link.
void RegisterSceneComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call returns at once instead of registering
    // everything twice.
    registered = true;
    RegisterOwnTypes(engine::GetComponentRegistry());
    RegisterTouchEventComponent();
    RegisterNarrativeComponents();
    RegisterShellComponents();
    RegisterPuzzleComponents();
    InstallGameAsPuzzleHost();
}

// The sprite package takes precedence over the built-in pictures, so a texture there replaces a
// built-in one of the same name. If the package is not loaded, the lookup goes straight to the
// built-in pictures. Each successful call makes a new Sprite object around the texture.
std::shared_ptr<engine::Sprite> FindSceneSprite(engine::Resources& resources, std::string_view name) {
    std::shared_ptr<engine::Texture> texture;
    if (std::shared_ptr<engine::Package> sprites = engine::GetPackageRegistry().FindPackage(kSpritePackage)) {
        texture = sprites->FindTexture(name);
    }
    if (!texture) {
        // Only the built-in lookup adds the prefix; the package was asked for the name exactly as
        // given. Both "lamp" and "Sprites/lamp" become "Sprites/lamp" here.
        const std::string path = name.starts_with("Sprites/") ? std::string(name) : "Sprites/" + std::string(name);
        texture = resources.FindTexture(path);
    }
    if (!texture) return nullptr;
    return std::make_shared<engine::Sprite>(
        engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, GameManager::pixelPerUnit));
}

// The order is the reverse of the sprite lookup: a built-in sound wins over a package track of the
// same name.
std::shared_ptr<engine::AudioClip> FindContentClip(std::string_view name) {
    if (std::shared_ptr<engine::AudioClip> clip = engine::GetResources().FindAudioClip(name)) return clip;
    std::shared_ptr<engine::Package> music = engine::GetPackageRegistry().FindPackage(kMusicPackage);
    return music ? music->FindAudioClip(name) : nullptr;
}

engine::TemplateLoader& ContentTemplateLoader() {
    // Built on the first call and kept for the life of the process, so the options are fixed from
    // then on. The lookups themselves run anew for each name, so a package loaded later is still
    // found.
    static engine::TemplateLoader loader = [] {
        engine::TemplateOptions options;
        options.sprites = [](std::string_view name) { return FindSceneSprite(engine::GetResources(), name); };
        options.allowMissingSprites = true;
        options.clips = &FindContentClip;
        return engine::TemplateLoader(options);
    }();
    return loader;
}

bool BuildGameScene(engine::Resources& resources, std::string_view sceneName, engine::Node& sceneRoot) {
    const std::string path = "Scenes/" + std::string(sceneName);
    std::optional<std::string> text = resources.FindTemplate(path);
    if (!text) {
        engine::Log::Error("Scene: [" + std::string(sceneName) + "] there is no built-in scene " + path);
        return false;
    }
    engine::TemplateOptions options;
    // Capturing resources by reference is sound because the loader holding these lambdas is local
    // and ends with this call.
    options.sprites = [&resources](std::string_view name) { return FindSceneSprite(resources, name); };
    options.allowMissingSprites = true;
    // Sounds come from the given resources alone, so a scene template cannot name a track of the
    // music package as a content view can.
    options.clips = [&resources](std::string_view name) { return resources.FindAudioClip(name); };
    engine::TemplateLoader loader(options);
    return static_cast<bool>(loader.BuildSceneText(*text, sceneRoot, sceneName));
}

}  // namespace kuroha
