#pragma once
// The home scene's component types as templates name them ("HomeManager", "HomeGestureManager",
// "BackgroundManager"), and the scene builder that makes the scenes of the built-in resources
// ("Scenes/Home", "Scenes/Game").
#include <string_view>

namespace engine {
class ComponentRegistry;
class Node;
class Resources;
}  // namespace engine

namespace kuroha {

// Registers the boot components into the process-wide registry; later calls do nothing.
void RegisterBootComponents();
// The same into any registry; false when a name was taken already.
bool RegisterBootComponents(engine::ComponentRegistry& registry);

// Fills sceneRoot from the template "Scenes/<sceneName>" of the built-in resources; sprite fields
// name built-in "Sprites/<name>" pictures. False, with one log line, when the scene is missing or
// its template is broken. Fits Engine::SetSceneBuilder.
bool BuildResourceScene(engine::Resources& resources, std::string_view sceneName, engine::Node& sceneRoot);

}  // namespace kuroha
