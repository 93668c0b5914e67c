#pragma once
// Scenes stored as template files in a content folder, for development content and test fixtures:
//   <folder>/scenes/<Name>.json      scene templates (the root's children become the scene's roots)
//   <folder>/templates/<Name>.json   templates that "include" nodes name
//   <folder>/sprites/<name>.png      pictures that "sprite" fields name, else the built-in
//                                    resource "Sprites/<name>"
//   <folder>/sounds/<name>.ogg|.wav  clips that "clip" fields name, else the built-in resource of
//                                    that path ("Audio/SE/se_button1")
// The first scene is "Home" when there is one, else the first scene file in name order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class Node;
struct Sprite;
class Texture;

class FolderScenes {
public:
    explicit FolderScenes(std::string folder);

    const std::string& Folder() const { return m_folder; }
    // Names of the scene files, sorted; empty when the folder has no "scenes" folder.
    std::vector<std::string> SceneNames() const;
    // "Home", else the first name; empty when there is no scene.
    std::string FirstScene() const;
    // The engine's scene builder: fills sceneRoot from the scene's template. False, with one log
    // line, when the scene is missing or its template is broken.
    bool Build(std::string_view sceneName, Node& sceneRoot);

    std::shared_ptr<Sprite> FindSprite(std::string_view name);
    std::shared_ptr<AudioClip> FindClip(std::string_view name);

private:
    std::string m_folder;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_clips;
};

}  // namespace engine
