// The manager's set-up and its local operations: assets and packages of the registry.
#include "boot/content_package_manager.h"

#include "boot/package_cache.h"

#include "platform/http_transfer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/package.h"
#include "platform/package_registry.h"

namespace QX2 {
namespace {

void LogCouldNotLoad(std::string_view bundleName, std::string_view assetName) {
    engine::Log::Error("Could not load " + std::string(assetName) + ". because " + std::string(bundleName) +
                       " has not loaded.");
}

void LogNotLoaded(std::string_view name) { engine::Log::Error("[" + std::string(name) + "] has not loaded."); }

// The loaded package for an asset request; nothing without a word before Initialize, nothing with
// the could-not-load line when the package is missing.
std::shared_ptr<engine::Package> PackageForAsset(std::string_view bundleName, std::string_view assetName) {
    if (!ContentPackageManager::IsInitialized()) return nullptr;
    std::shared_ptr<engine::Package> package = engine::GetPackageRegistry().FindPackage(bundleName);
    if (!package) LogCouldNotLoad(bundleName, assetName);
    return package;
}

}  // namespace

void ContentPackageManagerComponent::Awake() {
    // Before any operation's routine on this component, so every frame's transfer progress is read
    // by the operations of the same frame.
    StartRoutine("HttpPump", [](float) {
        HttpSession::PerformShared();
        return true;
    });
}

// Only the first call counts: a later one logs a line and drops its URL, until ResetForTests
// clears the flag. Without a running engine the manager still becomes initialized, so lookups in
// loaded packages work, but instance stays empty and GetAssetAsync can only answer with nothing.
void ContentPackageManager::Initialize(std::string directoryURL) {
    if (initialized) {
        engine::Log::Info("Has initialized.");
        return;
    }
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine::Node* holder = engine->CreateNode("ContentPackageManager");
        // The component carries the transfer pump and the delayed asset loads, which must go on
        // when a scene is replaced.
        engine->KeepAcrossScenes(*holder);
        instance = holder->AddComponent<ContentPackageManagerComponent>();
    } else {
        engine::Log::Error("ContentPackageManager: [Initialize] no engine is running; remote operations cannot run");
    }
    // "data" becomes "data/" and "data/" stays as it is. An empty URL stays empty, as a lone slash
    // would turn it into a root path.
    if (!directoryURL.empty() && directoryURL.back() != '/') directoryURL += '/';
    initialized = true;
    // No download runs before the first start; what one left when the process was killed goes.
    PackageCache::RemoveLeftoverParts();
    baseURL = std::move(directoryURL);
    subDirectory.clear();
}

// An empty result has several causes: no Initialize yet, the package not loaded, or no such asset
// in it. Of these only the missing package is logged here.
std::optional<engine::RawAsset> ContentPackageManager::GetAsset(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package ? package->FindAsset(assetName) : std::nullopt;
}

std::optional<std::string> ContentPackageManager::GetText(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package ? package->FindText(assetName) : std::nullopt;
}

std::optional<std::string> ContentPackageManager::GetTemplate(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package ? package->FindTemplate(assetName) : std::nullopt;
}

// Here a null pointer, not an empty optional, stands for a failed lookup, so callers test the
// pointer itself.
std::shared_ptr<engine::Texture> ContentPackageManager::GetTexture(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package ? package->FindTexture(assetName) : nullptr;
}

std::shared_ptr<engine::AudioClip> ContentPackageManager::GetAudioClip(std::string_view bundleName,
                                                                       std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package ? package->FindAudioClip(assetName) : nullptr;
}

void ContentPackageManager::Unload(bool unloadAllLoadedObjects) {
    if (!initialized) return;
    engine::GetPackageRegistry().UnloadAll(unloadAllLoadedObjects);
}

// Unlike the overload for all packages, which passes on the caller's choice, this one gives the
// registry false for each name.
void ContentPackageManager::Unload(const std::vector<std::string>& bundleNames) {
    if (!initialized) return;
    for (const std::string& name : bundleNames) engine::GetPackageRegistry().Unload(name, false);
}

std::shared_ptr<engine::Package> ContentPackageManager::GetPackage(std::string_view name) {
    if (!initialized) return nullptr;
    std::shared_ptr<engine::Package> package = engine::GetPackageRegistry().FindPackage(name);
    if (!package) LogNotLoaded(name);
    return package;
}

// Packages come back in the order of names, but missing ones are skipped, so positions need not
// match: for a, b, c with b not loaded the result is a, c, and GetPackage logs one line for b. A
// name given twice yields its package twice.
std::vector<std::shared_ptr<engine::Package>> ContentPackageManager::GetPackages(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::Package>> packages;
    if (!initialized) return packages;
    for (const std::string& name : names) {
        if (std::shared_ptr<engine::Package> package = GetPackage(name)) packages.push_back(std::move(package));
    }
    return packages;
}

std::vector<std::shared_ptr<engine::Package>> ContentPackageManager::GetAllLoadedPackages() {
    if (!initialized) return {};
    return engine::GetPackageRegistry().LoadedPackages();
}

std::vector<std::string> ContentPackageManager::GetAllLoadedPackageNames() {
    if (!initialized) return {};
    return engine::GetPackageRegistry().LoadedPackageNames();
}

// Asking about a package that isn't loaded also writes the could-not-load error, so this is no
// silent way to probe for one.
bool ContentPackageManager::Contains(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    return package && package->HasAsset(assetName);
}

// The handler may run at two different times. On failure it is called with nothing before this
// method returns; otherwise it runs later, from the delayed routine on the manager's component.
// Callers must have their state ready before calling. An empty handler is allowed.
void ContentPackageManager::GetAssetAsync(std::string bundleName, std::string assetName, engine::AssetKind kind,
                                          AssetHandler handler) {
    ContentPackageManagerComponent* runner = Instance();
    std::shared_ptr<engine::Package> package = PackageForAsset(bundleName, assetName);
    if (!package || !runner) {
        // A missing package was logged by PackageForAsset already, so only the missing component
        // needs a line here.
        if (package) engine::Log::Error("ContentPackageManager: [" + assetName + "] no manager object to load it on");
        if (handler) handler(std::nullopt);
        return;
    }
    // The package is held weakly: unloading it before the routine runs gives nothing, not a
    // read of an unmounted archive.
    std::weak_ptr<engine::Package> weak = package;
    // The name and handler move into the closure because this call's parameters are gone when it
    // runs.
    runner->DelayMethod(0.0f, [weak, assetName = std::move(assetName), kind, handler = std::move(handler)] {
        std::optional<engine::RawAsset> asset;
        // The lock alone isn't enough: another holder of the shared pointer can keep the object
        // alive after its package was unloaded, hence the check of IsLoaded.
        if (std::shared_ptr<engine::Package> held = weak.lock(); held && held->IsLoaded()) {
            asset = held->FindAsset(assetName);
            // An asset of the right name but another kind is reported as nothing, so the handler
            // never receives a kind it didn't ask for.
            if (asset && asset->kind != kind) asset.reset();
        }
        if (handler) handler(std::move(asset));
    }, "GetAssetAsync");
}

// Takes effect only after Initialize, which clears the sub-directory as part of its set-up.
void ContentPackageManager::SetSubDirectory(std::string name) {
    if (!initialized) {
        engine::Log::Error("Not initialized.");
        return;
    }
    subDirectory = std::move(name);
}

// The two parts are joined without a separator: with "en/" set, "rooms" gives "en/rooms", but with
// "en" it gives "enrooms".
std::string ContentPackageManager::CacheName(std::string_view packageName) { return subDirectory + std::string(packageName); }

// The node is reached through instance, so it is destroyed before the handle is reset. Afterwards
// Initialize can run in full again and make a new node. Packages in the registry are not unloaded
// here.
void ContentPackageManager::ResetForTests() {
    if (ContentPackageManagerComponent* runner = instance.Get()) runner->Owner().Destroy();
    instance.Reset();
    initialized = false;
    baseURL.clear();
    subDirectory.clear();
}

}  // namespace QX2
