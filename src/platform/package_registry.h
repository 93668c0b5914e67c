#pragma once
// The registry of loaded content packages. A package is known by its name, the file name of its
// archive ("Android/ab_kuroha_text" -> "ab_kuroha_text"; a trailing ".zip" is dropped), and at most
// one package of a name is loaded at a time. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Package;

// The package name of an archive path.
std::string PackageNameFromPath(std::string_view path);

class PackageRegistry {
public:
    PackageRegistry() = default;
    // Unloads whatever is still loaded, keeping the objects taken out.
    ~PackageRegistry();
    PackageRegistry(const PackageRegistry&) = delete;
    PackageRegistry& operator=(const PackageRegistry&) = delete;

    // Loads the archive at path synchronously. Nothing, with one log line naming the file, when it
    // is missing, empty, not a zip archive or damaged, or when a package of its name is loaded
    // already (that one stays as it is). The registry and the caller share the package.
    std::shared_ptr<Package> LoadFromFile(const std::string& path);

    // The loaded package of that name; FindPackage says nothing when there is none, GetPackage
    // writes one log line.
    std::shared_ptr<Package> FindPackage(std::string_view name) const;
    std::shared_ptr<Package> GetPackage(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return FindPackage(name) != nullptr; }

    // In the order they were loaded.
    std::vector<std::shared_ptr<Package>> LoadedPackages() const { return m_packages; }
    std::vector<std::string> LoadedPackageNames() const;

    // Unloads the package of that name; false (no log line) when none is loaded. With
    // unloadAllLoadedObjects the textures and clips already taken out of it are released
    // (IsReleased() turns true, their data is gone); without, they stay usable.
    bool Unload(std::string_view name, bool unloadAllLoadedObjects);
    void UnloadAll(bool unloadAllLoadedObjects);

    // Lets every package forget the objects that nobody else holds.
    void UnloadUnusedObjects();

private:
    std::vector<std::shared_ptr<Package>> m_packages;
};

// The process-wide registry that the game's package manager works on.
PackageRegistry& GetPackageRegistry();

}  // namespace engine
