#pragma once
// What content packages and built-in resources hold: the asset kinds, the raw form any asset can
// be read in, and audio clips. The kind of an asset follows its file extension:
// ".tsv"/".txt" text, ".png" texture, ".json" template, ".ogg"/".wav" audio clip.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AssetKind { Text, Texture, Template, AudioClip };

inline const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text: return "text";
        case AssetKind::Texture: return "texture";
        case AssetKind::Template: return "template";
        case AssetKind::AudioClip: return "audio clip";
    }
    return "asset";
}

// The extension of a file name including its dot ("a/b.c.png" -> ".png"); empty when it has none.
inline std::string_view FileExtension(std::string_view fileName) {
    std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return base.substr(dot);
}

// The kind that a file's extension stands for (compared without regard to case); nothing for any
// other extension.
inline std::optional<AssetKind> AssetKindFromFileName(std::string_view fileName) {
    std::string ext(FileExtension(fileName));
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (ext == ".tsv" || ext == ".txt") return AssetKind::Text;
    if (ext == ".png") return AssetKind::Texture;
    if (ext == ".json") return AssetKind::Template;
    if (ext == ".ogg" || ext == ".wav") return AssetKind::AudioClip;
    return std::nullopt;
}

// The asset name of a path: the file name without its folders and its extension
// ("Sprites/bg/kuroha_bg01.png" -> "kuroha_bg01").
inline std::string AssetNameFromPath(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    base.remove_suffix(FileExtension(base).size());
    return std::string(base);
}

// Text of a text or template asset: the bytes as UTF-8, without a leading byte-order mark
// (editors on some systems add one; the table readers must not see it as part of a field).
inline std::string TextFromBytes(std::span<const std::uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// An asset as it lies in its package or folder, with no interpretation.
struct RawAsset {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::vector<std::uint8_t> bytes;
};

enum class AudioFormat { Ogg, Wav };

// A sound as its encoded file bytes; the audio back end decodes it when it is first played and may
// keep its decoded form in the back-end slot. Shared by whoever took it out of its package; unloading
// the package with its objects releases it (the bytes and the back-end data go, IsReleased() is true).
class AudioClip {
public:
    AudioClip(std::string name, AudioFormat format, std::vector<std::uint8_t> encoded)
        : m_name(std::move(name)), m_format(format), m_encoded(std::move(encoded)) {}

    const std::string& Name() const { return m_name; }
    AudioFormat Format() const { return m_format; }
    std::span<const std::uint8_t> EncodedBytes() const { return m_encoded; }
    bool IsReleased() const { return m_released; }
    void Release() {
        m_released = true;
        std::vector<std::uint8_t>().swap(m_encoded);
        m_backendData.reset();
    }

    // Slot for the audio back end's decoded form (an SDL_mixer chunk, for example); it is dropped
    // with the clip or when the clip is released.
    const std::shared_ptr<void>& BackendData() const { return m_backendData; }
    void SetBackendData(std::shared_ptr<void> data) { m_backendData = std::move(data); }

private:
    std::string m_name;
    AudioFormat m_format;
    std::vector<std::uint8_t> m_encoded;
    std::shared_ptr<void> m_backendData;
    bool m_released = false;
};

// The format of an audio file name's extension; Ogg for anything but ".wav".
inline AudioFormat AudioFormatFromFileName(std::string_view fileName) {
    std::string_view ext = FileExtension(fileName);
    bool wav = ext.size() == 4 && (ext[1] | 0x20) == 'w' && (ext[2] | 0x20) == 'a' && (ext[3] | 0x20) == 'v';
    return wav ? AudioFormat::Wav : AudioFormat::Ogg;
}

}  // namespace engine
