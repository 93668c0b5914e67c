/*
 * Builds scenes, sprites and sounds from a content folder, with the engine's built-in resources as
 * a fallback for pictures and clips. Build reads a scene's template text and gives the loader
 * three callbacks, through which it asks for the sprites, clips and included templates it meets.
 * Textures and clips that were found are kept in maps, so later scenes share them, while the JSON
 * text is read again for each build.
 */
#include "platform/sdl/folder_scenes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/texture.h"

namespace engine {

namespace {

// Names that stay inside their folder: no separators, no parent steps, nothing hidden.
bool IsPlainName(std::string_view name) {
    // Refusing a leading dot covers "..", "." and hidden files at once: "Home" passes, "../Home"
    // and ".Home" do not.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.front() != '.';
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace

FolderScenes::FolderScenes(std::string folder) : m_folder(std::move(folder)) {}

std::vector<std::string> FolderScenes::SceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overload a missing folder gives an empty range instead of an exception,
    // so the result is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/scenes", ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes FirstScene give the same answer on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderScenes::FirstScene() const {
    std::vector<std::string> names = SceneNames();
    if (names.empty()) return {};
    return std::find(names.begin(), names.end(), "Home") != names.end() ? "Home" : names.front();
}

bool FolderScenes::Build(std::string_view sceneName, Node& sceneRoot) {
    const std::string name(sceneName);
    if (!IsPlainName(name)) {
        Log::Error("Scene: [" + name + "] is not a scene file name");
        return false;
    }
    auto text = ReadFile(m_folder + "/scenes/" + name + ".json");
    if (!text) {
        Log::Error("Scene: [" + name + "] no such scene in " + m_folder + "/scenes");
        return false;
    }
    TemplateOptions options;
    // The callbacks capture this, which is fine because the loader is local and gone before Build
    // returns.
    options.sprites = [this](std::string_view sprite) { return FindSprite(sprite); };
    options.clips = [this](std::string_view clip) { return FindClip(clip); };
    options.includes = [this](std::string_view include) -> std::optional<std::string> {
        // Include names come from template text, so they pass the same check as scene names before
        // becoming part of a path.
        if (!IsPlainName(include)) return std::nullopt;
        return ReadFile(m_folder + "/templates/" + std::string(include) + ".json");
    };
    TemplateLoader loader(std::move(options));
    auto tree = loader.Parse(*text, name);
    if (!tree) return false;
    return loader.BuildScene(*tree, sceneRoot, name).Ok();
}

// Tries the cache, then the folder's PNG, then the built-in resource. A name with a slash skips
// the folder but can still match a resource. Each call makes a new Sprite around the shared
// texture. Misses are not remembered, so the next call looks again.
std::shared_ptr<Sprite> FolderScenes::FindSprite(std::string_view name) {
    std::shared_ptr<Texture> texture;
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        texture = it->second;
    } else if (IsPlainName(name)) {
        if (auto bytes = ReadBytes(m_folder + "/sprites/" + std::string(name) + ".png")) {
            texture = Texture::CreateFromPng(std::string(name), std::move(*bytes));
        }
    }
    if (!texture) texture = GetResources().FindTexture("Sprites/" + std::string(name));
    if (!texture) return nullptr;
    m_textures[std::string(name)] = texture;
    return std::make_shared<Sprite>(Sprite::Create(texture));
}

// Unlike FindSprite, this hands out the same shared object to each caller.
std::shared_ptr<AudioClip> FolderScenes::FindClip(std::string_view name) {
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (IsPlainName(name)) {
        // The .ogg file wins when both exist. The extension stays in the path because the audio
        // format is derived from it.
        for (const char* extension : {".ogg", ".wav"}) {
            const std::string path = m_folder + "/sounds/" + std::string(name) + extension;
            if (auto bytes = ReadBytes(path)) {
                clip = std::make_shared<AudioClip>(std::string(name), AudioFormatFromFileName(path), std::move(*bytes));
                break;
            }
        }
    }
    if (!clip) clip = GetResources().FindAudioClip(name);
    if (clip) m_clips[std::string(name)] = clip;
    return clip;
}

}  // namespace engine
