#pragma once
// The game's door to its content packages. Every part of the game fetches assets by package name
// and asset name through this static class, above all through GetAsset; the home scene loads the
// seven packages into the process-wide registry (engine::GetPackageRegistry()) at every start.
//
// The remote operations (download with progress, CRC check against a published manifest, size
// queries, loads through the download cache) run as timed routines on the manager's own scene
// object, which survives scene changes; each is stepped once a frame and never blocks it. Every
// handler may be empty. Main thread only.
//
// The log texts of this class are the game's own and stay as they are ("Has initialized.").
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class Package;
class Texture;
}  // namespace engine

namespace QX2 {

// Runs the manager's timed routines; one lives on the scene object Initialize makes.
class ContentPackageManagerComponent final : public engine::ComponentOf<ContentPackageManagerComponent> {
public:
    const char* TypeName() const override { return "ContentPackageManagerComponent"; }
    // Starts the per-frame routine that moves the running HTTP transfers.
    void Awake() override;
};

// What a download hands its handler: progress calls while a file arrives (completed false), one
// completion call (completed true, no error) or one error call (error set) at the end.
struct DownloadProgress {
    std::uint64_t downloadedBytes = 0;
    std::uint64_t totalBytes = 0;
    int fileIndex = 0;
    bool completed = false;
    std::optional<std::string> error;
    friend bool operator==(const DownloadProgress&, const DownloadProgress&) = default;
};

using DownloadHandler = std::function<void(const DownloadProgress& progress)>;
using LoadHandler =
    std::function<void(const std::vector<std::shared_ptr<engine::Package>>& loadedPackages, const std::optional<std::string>& error)>;
using SizeHandler = std::function<void(std::uint64_t totalBytes, const std::optional<std::string>& error)>;
using AssetHandler = std::function<void(std::optional<engine::RawAsset> asset)>;

class ContentPackageManager {
public:
    ContentPackageManager() = delete;

    // ---------------------------------------------------------------- local operations

    // Makes the manager's scene object (kept across scenes) and remembers directoryURL as the
    // address of the package files ("/" is added when it does not end in one). A second call
    // logs "Has initialized." and changes nothing.
    static void Initialize(std::string directoryURL);
    static bool IsInitialized() { return initialized; }
    static const std::string& BaseURL() { return baseURL; }
    static const std::string& SubDirectory() { return subDirectory; }
    static const std::string& KeyPrefix() { return keyPrefix; }
    // The component running the routines; nullptr before Initialize or once its object is gone.
    static ContentPackageManagerComponent* Instance() { return instance.Get(); }

    // Any asset of a loaded package as its kind and bytes. Nothing without a word before
    // Initialize or when the package has no such asset; nothing with the line "Could not load
    // <asset>. because <package> has not loaded." when the package is not loaded.
    static std::optional<engine::RawAsset> GetAsset(std::string_view bundleName, std::string_view assetName);
    // The typed forms: the asset only when it is of that kind (same rules and log line).
    static std::optional<std::string> GetText(std::string_view bundleName, std::string_view assetName);
    static std::optional<std::string> GetTemplate(std::string_view bundleName, std::string_view assetName);
    static std::shared_ptr<engine::Texture> GetTexture(std::string_view bundleName, std::string_view assetName);
    static std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view bundleName, std::string_view assetName);

    // Unloads every loaded package (when initialised); with the flag the textures and clips taken
    // out of them are released too.
    static void Unload(bool unloadAllLoadedObjects);
    // Unloads the named packages (when initialised), keeping the objects already taken out.
    static void Unload(const std::vector<std::string>& bundleNames);
    static void Unload(const char*) = delete;  // a lone name would silently turn into the flag

    // ---------------------------------------------------------------- registry queries

    // The loaded package; nothing (and "[<name>] has not loaded.") when it is not loaded.
    static std::shared_ptr<engine::Package> GetPackage(std::string_view name);
    // The loaded ones in the order of names; the same line for each missing one.
    static std::vector<std::shared_ptr<engine::Package>> GetPackages(const std::vector<std::string>& names);
    static std::vector<std::shared_ptr<engine::Package>> GetAllLoadedPackages();
    static std::vector<std::string> GetAllLoadedPackageNames();
    // Whether the loaded package has the asset; false with the could-not-load line when the
    // package is not loaded.
    static bool Contains(std::string_view bundleName, std::string_view assetName);
    // Reads the asset in a timed routine (next frame) and hands it, or nothing when it is of
    // another kind than wanted, to handler; nothing at once when the package is not loaded.
    static void GetAssetAsync(std::string bundleName, std::string assetName, engine::AssetKind kind, AssetHandler handler);

    // ---------------------------------------------------------------- remote operations

    // Downloads the packages not loaded yet into the download cache (and with autoLoad into the
    // registry), reporting progress. With updateFlag a package whose published CRC differs from
    // the stored one is first dropped from the cache and everything loaded is unloaded.
    static void DownloadPackages(std::vector<std::string> names, bool autoLoad, bool updateFlag, DownloadHandler handler);
    // One name. A template, so that a braced list of names always means the vector form.
    template <typename Name>
        requires std::convertible_to<const Name&, std::string_view>
    static void DownloadPackages(const Name& name, bool autoLoad, bool updateFlag, DownloadHandler handler) {
        DownloadPackages(std::vector<std::string>{std::string(std::string_view(name))}, autoLoad, updateFlag, std::move(handler));
    }
    // Loads the packages not loaded yet through the download cache.
    static void LoadPackages(std::vector<std::string> names, LoadHandler handler);
    template <typename Name>
        requires std::convertible_to<const Name&, std::string_view>
    static void LoadPackages(const Name& name, LoadHandler handler) {
        LoadPackages(std::vector<std::string>{std::string(std::string_view(name))}, std::move(handler));
    }
    // The bytes a download of the packages not loaded yet would fetch (header-only requests).
    static void GetDownloadFileSize(std::vector<std::string> names, SizeHandler handler);
    // The bytes of the packages whose published CRC differs from the stored one.
    static void CheckUpdateAndGetFileSize(std::vector<std::string> names, SizeHandler handler);
    // The folder between the address and a package name; logs "Not initialized." before
    // Initialize.
    static void SetSubDirectory(std::string name);

    // The cache name of a package: subDirectory + name.
    static std::string CacheName(std::string_view packageName);
    // The address of a package file: baseURL + subDirectory + name.
    static std::string PackageAddressOf(std::string_view packageName);

    // Back to the state before Initialize, its scene object destroyed (tests and tools only: the
    // game initialises once per process).
    static void ResetForTests();

private:
    static inline engine::Handle<ContentPackageManagerComponent> instance;
    static inline bool initialized = false;
    static inline std::string baseURL;
    static inline std::string subDirectory;
    static inline const std::string keyPrefix = "qx_assetbundleversioncache_";
};

}  // namespace QX2
