/*
 * Walks live nodes by recursion and builds JSON from them: DumpSceneTree goes through the children
 * of the scene root and of the persistent root, and DumpNode writes one node and calls itself for
 * its children. The two roots themselves get no entry. Activity is written as flags and does not
 * filter anything here.
 */
#include "automation/scene_dump.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace engine {

nlohmann::json DumpNode(const Node& node) {
    nlohmann::json out;
    out["name"] = node.Name();
    out["active"] = node.IsActiveSelf();
    out["activeInHierarchy"] = node.IsActiveInHierarchy();
    out["layer"] = node.Layer();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : node.Components()) {
        // A component already being destroyed is left out of the list.
        if (!component->IsDestroying()) components.push_back(component->TypeName());
    }
    out["components"] = std::move(components);
    // Image comes first: the renderer is asked when there is no Image or the Image has no sprite.
    // With neither, the "sprite" key is absent.
    if (const auto* image = node.GetComponent<Image>(); image && image->HasSprite()) {
        out["sprite"] = image->SpriteName();
    } else if (const auto* renderer = node.GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        out["sprite"] = renderer->SpriteName();
    }
    if (const auto* text = node.GetComponent<Text>()) out["text"] = text->text;
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) children.push_back(DumpNode(*node.Child(i)));
    out["children"] = std::move(children);
    return out;
}

nlohmann::json DumpSceneTree(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.SceneName();
    // Two numbers in braces become a JSON array, as in [750, 1334].
    out["screen"] = {engine.ScreenSize().x, engine.ScreenSize().y};
    nlohmann::json roots = nlohmann::json::array();
    for (std::size_t i = 0; i < engine.SceneRoot().ChildCount(); ++i) roots.push_back(DumpNode(*engine.SceneRoot().Child(i)));
    out["roots"] = std::move(roots);
    nlohmann::json kept = nlohmann::json::array();
    for (std::size_t i = 0; i < engine.PersistentRoot().ChildCount(); ++i) {
        kept.push_back(DumpNode(*engine.PersistentRoot().Child(i)));
    }
    out["kept"] = std::move(kept);
    return out;
}

}  // namespace engine
