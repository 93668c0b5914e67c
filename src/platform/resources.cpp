#include "platform/resources.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/game_files.h"
#include "platform/log.h"
#include "platform/texture.h"

namespace engine {
namespace {

// Extensions in the order they are tried.
std::vector<const char*> ExtensionsOf(std::optional<AssetKind> kind) {
    // The order decides which file wins when several share a name: with both a.png and a.txt
    // present, an untyped request for "a" gets the PNG.
    if (!kind) return {".png", ".txt", ".tsv", ".json", ".ogg", ".wav"};
    switch (*kind) {
        case AssetKind::Text: return {".txt", ".tsv"};
        case AssetKind::Texture: return {".png"};
        case AssetKind::Template: return {".json"};
        case AssetKind::AudioClip: return {".ogg", ".wav"};
    }
    return {};
}

// A resource path stays inside the folder: relative, no "." or ".." parts, no empty parts.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    // Walks the parts between slashes. For "a/b" the parts end at 1 and 3, and start becomes 4,
    // past the size, which ends the loop. For "a//b" the second part is empty and the path is
    // refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
        start = end + 1;
    }
    // File calls that take C strings stop at a null character, so a path containing one could name
    // a different file from the one checked here.
    return path.find('\0') == std::string_view::npos;
}

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::string Resources::DefaultRoot() { return (RunningGameFilesFolder() / "resources").string(); }

Resources::Resources(std::string rootFolder) : m_root(std::move(rootFolder)) {}

void Resources::SetRoot(std::string rootFolder) {
    // The caches are keyed by path without the root, so entries from the old folder would answer
    // for the new one if they stayed. Textures and clips already handed out live on through their
    // holders' shared pointers.
    m_root = std::move(rootFolder);
    m_texts.clear();
    m_templates.clear();
    m_textures.clear();
    m_audioClips.clear();
}

std::optional<std::string> Resources::Locate(std::string_view path, std::optional<AssetKind> kind) const {
    if (!IsSafeResourcePath(path)) {
        Log::Error("Resources: [" + std::string(path) + "] is not a path inside the resources folder");
        return std::nullopt;
    }
    std::string base = (std::filesystem::path(m_root) / std::string(path)).string();
    for (const char* ext : ExtensionsOf(kind)) {
        // The extension is appended, not replaced, so a dot in the name survives: "icon.v2"
        // becomes "icon.v2.png".
        std::string file = base + ext;
        if (FileExists(file)) return file;
    }
    return std::nullopt;
}

void Resources::LogMissing(std::string_view path, std::optional<AssetKind> kind) const {
    Log::Error("Resources: [" + std::string(path) + "] no " + (kind ? AssetKindName(*kind) : "resource") +
               " of that name in " + m_root);
}

std::optional<std::string> Resources::LoadText(std::string_view path, AssetKind kind, bool logMissing) {
    // Texts and templates have separate maps because "menu" may exist both as menu.txt and as
    // menu.json.
    auto& cache = kind == AssetKind::Template ? m_templates : m_texts;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> file = Locate(path, kind);
    if (!file) {
        // Locate has already logged an unsafe path; testing it again here prevents a second,
        // misleading line about a missing file.
        if (logMissing && IsSafeResourcePath(path)) LogMissing(path, kind);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Resources: [" + *file + "] could not be read");
        return std::nullopt;
    }
    std::string text = TextFromBytes(BytesOf(*bytes));
    cache.emplace(std::string(path), text);
    return text;
}

std::optional<std::string> Resources::FindText(std::string_view path) { return LoadText(path, AssetKind::Text, false); }
std::optional<std::string> Resources::GetText(std::string_view path) { return LoadText(path, AssetKind::Text, true); }
std::optional<std::string> Resources::FindTemplate(std::string_view path) {
    return LoadText(path, AssetKind::Template, false);
}
std::optional<std::string> Resources::GetTemplate(std::string_view path) {
    return LoadText(path, AssetKind::Template, true);
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path, bool logMissing) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    std::optional<std::string> file = Locate(path, AssetKind::Texture);
    if (!file) {
        if (logMissing && IsSafeResourcePath(path)) LogMissing(path, AssetKind::Texture);
        return nullptr;
    }
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Resources: [" + *file + "] could not be read");
        return nullptr;
    }
    // Named like the file, as package textures are: sprites made from it carry that name.
    std::shared_ptr<Texture> texture = Texture::CreateFromPng(AssetNameFromPath(path), BytesOf(*bytes));
    // A failed decode is returned as null but not cached, so the next request tries the file
    // again.
    if (texture) m_textures.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Texture> Resources::FindTexture(std::string_view path) { return LoadTexture(path, false); }
std::shared_ptr<Texture> Resources::GetTexture(std::string_view path) { return LoadTexture(path, true); }

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path, bool logMissing) {
    if (auto it = m_audioClips.find(path); it != m_audioClips.end()) return it->second;
    std::optional<std::string> file = Locate(path, AssetKind::AudioClip);
    if (!file) {
        if (logMissing && IsSafeResourcePath(path)) LogMissing(path, AssetKind::AudioClip);
        return nullptr;
    }
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Resources: [" + *file + "] could not be read");
        return nullptr;
    }
    // The format comes from the file that Locate picked, since the requested path has no extension
    // to tell .ogg from .wav.
    auto clip = std::make_shared<AudioClip>(AssetNameFromPath(path), AudioFormatFromFileName(*file), BytesOf(*bytes));
    m_audioClips.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioClip> Resources::FindAudioClip(std::string_view path) { return LoadAudioClip(path, false); }
std::shared_ptr<AudioClip> Resources::GetAudioClip(std::string_view path) { return LoadAudioClip(path, true); }

std::optional<RawAsset> Resources::LoadAsset(std::string_view path, bool logMissing) {
    std::optional<std::string> file = Locate(path, std::nullopt);
    if (!file) {
        if (logMissing && IsSafeResourcePath(path)) LogMissing(path, std::nullopt);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("Resources: [" + *file + "] could not be read");
        return std::nullopt;
    }
    // Locate only answers files with a known extension, so the kind is always there.
    return RawAsset{AssetNameFromPath(path), AssetKindFromFileName(*file).value_or(AssetKind::Text), BytesOf(*bytes)};
}

std::optional<RawAsset> Resources::FindAsset(std::string_view path) { return LoadAsset(path, false); }
std::optional<RawAsset> Resources::GetAsset(std::string_view path) { return LoadAsset(path, true); }

void Resources::UnloadUnusedObjects() {
    // Texts were handed out as copies, so dropping them affects no caller; the next request reads
    // the file again.
    m_texts.clear();
    m_templates.clear();
    // A count of 1 means the map holds the last shared pointer. Anything still in use stays, so
    // later requests keep getting the same object and not a second copy.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(m_audioClips, [](const auto& entry) { return entry.second.use_count() == 1; });
}

Resources& GetResources() {
    // Built on the first call, so the default root is worked out then and not at program start.
    static Resources resources(Resources::DefaultRoot());
    return resources;
}

}  // namespace engine
