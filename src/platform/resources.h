#pragma once
// Built-in resources: the files of the "resources" folder beside the executable, loaded by their
// path below it without extension ("Audio/SE/se_button1", "Sprites/bt_sound_on", "Text/tutorial").
// The typed getters look only at their kind's extensions (text ".txt" then ".tsv", texture ".png",
// template ".json", audio clip ".ogg" then ".wav"); FindAsset tries ".png", ".txt", ".tsv", ".json",
// ".ogg", ".wav" in that order. What was loaded is kept, so textures and clips are shared objects.
//
// Find... answers nothing without a word when the file is missing; Get... writes one log line.
// Broken content (unreadable file, PNG with a bad header) and paths that leave the folder
// (absolute, "..") are logged by both. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets.h"

namespace engine {

class Texture;

class Resources {
public:
    // The folder "resources" among the running program's game files: beside it in a build folder,
    // in its installed data folder otherwise (game_files.h).
    static std::string DefaultRoot();

    explicit Resources(std::string rootFolder = "");

    // Changes the folder and forgets everything loaded from the old one.
    void SetRoot(std::string rootFolder);
    const std::string& Root() const { return m_root; }

    std::optional<RawAsset> FindAsset(std::string_view path);
    std::optional<RawAsset> GetAsset(std::string_view path);

    std::optional<std::string> FindText(std::string_view path);
    std::optional<std::string> GetText(std::string_view path);

    std::optional<std::string> FindTemplate(std::string_view path);
    std::optional<std::string> GetTemplate(std::string_view path);

    std::shared_ptr<Texture> FindTexture(std::string_view path);
    std::shared_ptr<Texture> GetTexture(std::string_view path);

    std::shared_ptr<AudioClip> FindAudioClip(std::string_view path);
    std::shared_ptr<AudioClip> GetAudioClip(std::string_view path);

    // Forgets the textures and clips that nobody else holds, and every cached text.
    void UnloadUnusedObjects();

private:
    // The file for path with one of the extensions of kind (any kind when none is given);
    // nothing when no such file exists or the path is unsafe (logged).
    std::optional<std::string> Locate(std::string_view path, std::optional<AssetKind> kind) const;
    std::optional<std::string> LoadText(std::string_view path, AssetKind kind, bool logMissing);
    std::shared_ptr<Texture> LoadTexture(std::string_view path, bool logMissing);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path, bool logMissing);
    std::optional<RawAsset> LoadAsset(std::string_view path, bool logMissing);
    void LogMissing(std::string_view path, std::optional<AssetKind> kind) const;

    std::string m_root;
    std::map<std::string, std::string, std::less<>> m_texts;      // by path
    std::map<std::string, std::string, std::less<>> m_templates;  // by path
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_audioClips;
};

// The process-wide built-in resources, rooted at Resources::DefaultRoot() until the app sets
// another folder.
Resources& GetResources();

}  // namespace engine
