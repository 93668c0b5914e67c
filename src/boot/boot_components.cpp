/*
 * Connects the boot components to the scene templates and builds scenes out of the built-in
 * resources. Registration ties each type name to a function that fills a new component from the
 * template's fields; only HomeManager has fields to read. BuildResourceScene finds the template
 * text, gives the loader two callbacks for sprites and clips, and lets it fill the scene root. The
 * component types have to be registered before a scene that names them is built.
 */
#include "boot/boot_components.h"

#include <memory>
#include <string>


#include "boot/background_manager.h"
#include "boot/home_gesture_manager.h"
#include "boot/home_manager.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"

namespace kuroha {
namespace {

void ReadHomeManager(HomeManager& home, engine::FieldReader& fields) {
    fields.Read("width", home.width);
    fields.Read("height", home.height);
    fields.Read("pixelPerUnit", home.pixelPerUnit);
    // All three must be above zero, so a width of 0 fails the component even when the other two
    // are good. The error is reported on "width" whichever value is wrong, and the remaining
    // fields are then left unread.
    if (home.width <= 0 || home.height <= 0 || home.pixelPerUnit <= 0) {
        fields.Fail("width", "width, height and pixelPerUnit must be positive");
        return;
    }
    fields.Read("packageSubDir", home.packageSubDir);
    fields.Read("localLoadPath", home.localLoadPath);
    fields.Read("packageNames", home.packageNames);
    fields.ReadNodeRef("loadingImage", home.loadingImage);
    fields.ReadComponentRef("loadingText", home.loadingText, "Text");
    fields.ReadNodeRef("loadErrorView", home.loadErrorView);
    fields.ReadComponentRef("loadErrorText", home.loadErrorText, "Text");
    fields.ReadComponentRef("mainCamera", home.mainCamera, "Camera");
    fields.ReadComponentRef("effectCamera", home.effectCamera, "Camera");
    fields.ReadComponentRef("tapEffect", home.tapEffect, "ParticleEmitter");
    fields.Read("restrictTouchFlag", home.restrictTouchFlag);
}

}  // namespace

bool RegisterBootComponents(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<HomeManager>("HomeManager", &ReadHomeManager);
    // The call stands left of "&& ok" so that it runs even after an earlier name was refused; the
    // other way round, one failure would skip the rest.
    ok = registry.RegisterType<HomeGestureManager>("HomeGestureManager", [](HomeGestureManager&, engine::FieldReader&) {}) && ok;
    ok = registry.RegisterType<BackgroundManager>("BackgroundManager", [](BackgroundManager&, engine::FieldReader&) {}) && ok;
    return ok;
}

void RegisterBootComponents() {
    // A function-local static is initialised once, which is what makes later calls do nothing.
    static const bool registered = RegisterBootComponents(engine::GetComponentRegistry());
    (void)registered;
}

bool BuildResourceScene(engine::Resources& resources, std::string_view sceneName, engine::Node& sceneRoot) {
    const std::string path = "Scenes/" + std::string(sceneName);
    std::optional<std::string> text = resources.FindTemplate(path);
    if (!text) {
        engine::Log::Error("Scene: [" + std::string(sceneName) + "] there is no built-in scene " + path);
        return false;
    }
    engine::TemplateOptions options;
    options.sprites = [&resources](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        // The template gives the bare picture name: "bt_sound_on" is looked up as
        // "Sprites/bt_sound_on". A missing picture gives a null sprite.
        std::shared_ptr<engine::Texture> texture = resources.FindTexture("Sprites/" + std::string(name));
        if (!texture) return nullptr;
        return std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture)));
    };
    options.clips = [&resources](std::string_view name) { return resources.FindAudioClip(name); };
    engine::TemplateLoader loader(options);
    return static_cast<bool>(loader.BuildSceneText(*text, sceneRoot, sceneName));
}

}  // namespace kuroha
