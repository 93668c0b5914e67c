/*
 * Keeps the loaded packages in one vector, in load order, and finds them by comparing names one
 * after another. LoadFromFile derives the name from the path, refuses it if empty or taken, and
 * adds the package only once Package::Open has succeeded. Unloading takes packages out of the
 * vector before closing them, so a lookup made during Close no longer finds them.
 */
#include "platform/package_registry.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/log.h"
#include "platform/package.h"

namespace engine {

// Only '/' separates folders, so a path ending in '/' gives an empty name, which LoadFromFile
// refuses. The ending is compared in lower case but the rest keeps its case: "data/Text.ZIP" gives
// "Text".
std::string PackageNameFromPath(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // More than four characters are required, so a file called just ".zip" keeps its name instead
    // of becoming empty.
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".zip") name.resize(name.size() - 4);
    }
    return name;
}

PackageRegistry::~PackageRegistry() { UnloadAll(false); }

std::shared_ptr<Package> PackageRegistry::LoadFromFile(const std::string& path) {
    std::string name = PackageNameFromPath(path);
    if (name.empty()) {
        Log::Error("Package: [" + path + "] could not be loaded: the path names no file");
        return nullptr;
    }
    // Checked before opening, so a duplicate costs no file access.
    if (FindPackage(name)) {
        Log::Error("Package: [" + path + "] could not be loaded: another package named " + name + " is already loaded");
        return nullptr;
    }
    Result<std::shared_ptr<Package>> opened = Package::Open(path, name);
    if (!opened) {
        Log::Error("Package: [" + path + "] could not be loaded: " + opened.ErrorText());
        return nullptr;
    }
    m_packages.push_back(opened.Value());
    return opened.Value();
}

std::shared_ptr<Package> PackageRegistry::FindPackage(std::string_view name) const {
    for (const std::shared_ptr<Package>& package : m_packages) {
        if (package->Name() == name) return package;
    }
    return nullptr;
}

std::shared_ptr<Package> PackageRegistry::GetPackage(std::string_view name) const {
    std::shared_ptr<Package> package = FindPackage(name);
    if (!package) Log::Error("Package: [" + std::string(name) + "] is not loaded");
    return package;
}

std::vector<std::string> PackageRegistry::LoadedPackageNames() const {
    std::vector<std::string> names;
    names.reserve(m_packages.size());
    for (const std::shared_ptr<Package>& package : m_packages) names.push_back(package->Name());
    return names;
}

bool PackageRegistry::Unload(std::string_view name, bool unloadAllLoadedObjects) {
    auto it = std::find_if(m_packages.begin(), m_packages.end(),
                           [name](const std::shared_ptr<Package>& package) { return package->Name() == name; });
    if (it == m_packages.end()) return false;
    // The local pointer keeps the package alive through Close, after its entry is gone.
    std::shared_ptr<Package> package = std::move(*it);
    m_packages.erase(it);
    package->Close(unloadAllLoadedObjects);
    return true;
}

void PackageRegistry::UnloadAll(bool unloadAllLoadedObjects) {
    // Closing works from a local list, so the loop does not depend on m_packages while Close runs.
    std::vector<std::shared_ptr<Package>> packages = std::move(m_packages);
    m_packages.clear();
    for (const std::shared_ptr<Package>& package : packages) package->Close(unloadAllLoadedObjects);
}

void PackageRegistry::UnloadUnusedObjects() {
    for (const std::shared_ptr<Package>& package : m_packages) package->UnloadUnusedObjects();
}

PackageRegistry& GetPackageRegistry() {
    static PackageRegistry registry;
    return registry;
}

}  // namespace engine
