#pragma once
// A loaded content package: one zip archive, read through PhysicsFS. Every file in it is an asset
// named by its file name without folders and extension; its kind follows the extension (see
// assets.h). Asset names match exactly (case matters). Files of other extensions are skipped with
// a log line; when two files give the same asset name, the first in byte order of their paths
// inside the archive wins and the other is logged.
//
// Assets are read from the archive when asked for, not at load time. Textures and audio clips are
// made once and kept: asking twice gives the same object. Packages are made and unloaded by the
// PackageRegistry; one that has been unloaded answers nothing.
//
// Find... answers nothing without a word when the asset is missing; Get... writes one log line.
// Content that is there but broken (unreadable entry, PNG with a bad header) is logged by both.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/result.h"

namespace engine {

class Texture;

class Package {
    struct CreateTag {
        explicit CreateTag() = default;
    };

public:
    struct Entry {
        AssetKind kind = AssetKind::Text;
        std::string archivePath;  // path inside the archive
    };

    Package(CreateTag, std::string name, std::string filePath, std::string archiveName, std::string mountPoint,
            std::map<std::string, Entry, std::less<>> entries);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& FilePath() const { return m_filePath; }
    bool IsLoaded() const { return m_loaded; }

    bool HasAsset(std::string_view assetName) const;
    std::optional<AssetKind> FindAssetKind(std::string_view assetName) const;
    // Every asset name, in byte order; empty once unloaded.
    std::vector<std::string> AssetNames() const;

    // Any asset as its kind and file bytes (a copy owned by the caller).
    std::optional<RawAsset> FindAsset(std::string_view assetName) const;
    std::optional<RawAsset> GetAsset(std::string_view assetName) const;

    // Text of a ".tsv"/".txt" asset (UTF-8, a leading byte-order mark removed).
    std::optional<std::string> FindText(std::string_view assetName) const;
    std::optional<std::string> GetText(std::string_view assetName) const;

    // JSON text of a ".json" template; parsing it is the template loader's work.
    std::optional<std::string> FindTemplate(std::string_view assetName) const;
    std::optional<std::string> GetTemplate(std::string_view assetName) const;

    // The package's texture object of a ".png" asset, shared with every other caller.
    std::shared_ptr<Texture> FindTexture(std::string_view assetName);
    std::shared_ptr<Texture> GetTexture(std::string_view assetName);

    // The package's clip object of a ".ogg"/".wav" asset, shared with every other caller.
    std::shared_ptr<AudioClip> FindAudioClip(std::string_view assetName);
    std::shared_ptr<AudioClip> GetAudioClip(std::string_view assetName);

    // Forgets the textures and clips that nobody but the package holds (they are made again on the
    // next request); objects still in use stay the same objects.
    void UnloadUnusedObjects();

private:
    friend class PackageRegistry;

    // Mounts the archive at path as the package name. The error text is the reason for the
    // registry's log line.
    static Result<std::shared_ptr<Package>> Open(const std::string& path, const std::string& name);
    // Unmounts the archive; with releaseObjects the textures and clips taken out are released.
    void Close(bool releaseObjects);

    // The entry of assetName when it has that kind; logs when asked to (Get...) and it is missing
    // or of another kind.
    const Entry* LookUp(std::string_view assetName, std::optional<AssetKind> kind, bool logMissing) const;
    std::optional<std::vector<std::uint8_t>> ReadEntry(std::string_view assetName, const Entry& entry) const;
    std::optional<RawAsset> ReadAsset(std::string_view assetName, bool logMissing) const;
    std::optional<std::string> ReadText(std::string_view assetName, AssetKind kind, bool logMissing) const;
    std::shared_ptr<Texture> TakeTexture(std::string_view assetName, bool logMissing);
    std::shared_ptr<AudioClip> TakeAudioClip(std::string_view assetName, bool logMissing);

    std::string m_name;
    std::string m_filePath;
    std::string m_archiveName;  // what PhysicsFS knows the mounted archive as; empty when nothing is mounted
    std::string m_mountPoint;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_audioClips;
    bool m_loaded = true;
};

}  // namespace engine
