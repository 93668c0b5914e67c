/*
 * Keeps the content and data folders as absolute paths in two globals, where an empty string means
 * not set and makes the getters fall back to their defaults.
 */
#include "boot/boot_folders.h"

#include <filesystem>
#include <system_error>

#include "platform/prefs.h"

namespace kuroha::BootFolders {
namespace {

std::string g_contentFolder;
std::string g_dataFolder;

std::string Absolute(const std::string& folder) {
    if (folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(folder, ec);
    // When the path cannot be made absolute, the folder is kept as it was given.
    if (ec) return folder;
    std::string text = path.lexically_normal().string();
    // "a/b/" normalises to "a/b/"; the callers join with "/" themselves.
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

void SetContentFolder(const std::string& folder) { g_contentFolder = Absolute(folder); }

const std::string& ContentFolder() {
    // The default is resolved at the first request and then kept, so a later change of the working
    // folder does not move it.
    if (g_contentFolder.empty()) g_contentFolder = Absolute("content");
    return g_contentFolder;
}

void SetDataFolder(const std::string& folder) { g_dataFolder = Absolute(folder); }

// The fallback is not stored, so it follows whichever preferences store is installed at the time
// of the call.
std::string DataFolder() { return g_dataFolder.empty() ? engine::GetPrefs().Folder() : g_dataFolder; }

void Reset() {
    g_contentFolder.clear();
    g_dataFolder.clear();
}

}  // namespace kuroha::BootFolders
