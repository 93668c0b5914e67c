#pragma once
// The game scene's component types as templates name them, and the scene builder of the game.
//   GameController  messageDialog1 (node reference; default: "DialogCanvas/MessageDialog" at wiring)
//   RoomManager     no fields (its BaseRoom is set at wiring)
//   TouchEvent      eventItemList (touch_event.h)
//   StoryController, TextController (narrative/narrative_components.h)
//   GameGestureManager  no fields (the gesture relay, game_gesture_manager.h)
//   ListItemButton, ClickableContent, PageScrollRect, ClickDetector (item_list_components.h)
//   Autodestruct    time
//   UpdateShader    mats (list of material names)
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class ComponentRegistry;
class Node;
class Resources;
class TemplateLoader;
struct Sprite;
}  // namespace engine

namespace kuroha {

// Registers them in the process-wide registry; later calls do nothing.
void RegisterSceneComponents();
// The same into any registry (the content packer's checks, tests); false when a name was taken.
bool RegisterSceneComponents(engine::ComponentRegistry& registry);

// A sprite for a scene template's sprite name: the texture of that name in the loaded sprite
// package "ab_kuroha_sprite", else the built-in "Sprites/<name>" (a name may carry the "Sprites/"
// prefix already) from resources. Centre pivot, 133.4 pixels per world unit. nullptr when neither has it.
std::shared_ptr<engine::Sprite> FindSceneSprite(engine::Resources& resources, std::string_view name);

// A sound a content template names: the built-in effect of that path, else the track of that name
// in the music package. nullptr when neither has it.
std::shared_ptr<engine::AudioClip> FindContentClip(std::string_view name);

// The one loader of the views in the content packages (room layouts, item, close-up and puzzle
// views): sprites through FindSceneSprite on the process-wide resources, sounds through
// FindContentClip. A missing picture must not cost the player the whole view, so it is kept as its
// name (names are game state) and the loader lists the missing names in one line.
engine::TemplateLoader& ContentTemplateLoader();

// Fills sceneRoot from the built-in scene template "Scenes/<sceneName>" ("Home", "Game"), naming
// sprites through FindSceneSprite. A sprite neither source has (the packages load only in the
// home scene) is kept as its name, with one log line per scene. False, with one log line, when
// the scene is missing or its template is broken. Fits Engine::SetSceneBuilder.
bool BuildGameScene(engine::Resources& resources, std::string_view sceneName, engine::Node& sceneRoot);

}  // namespace kuroha
