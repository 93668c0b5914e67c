#pragma once
// A texture taken from a package or the built-in resources. Loading one is cheap: only the PNG
// header is read, for the size. The pixels are decoded on first use through a decoder that the
// front end installs (SetTextureDecoder); without one, headless runs never decode at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: RGBA, 8 bits per channel, rows from the top of the picture down (as PNG stores
// them), width * height * 4 bytes.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct PngSize {
    int width = 0;
    int height = 0;
};

// Largest side we accept; larger headers are treated as damaged (a decoder would need gigabytes).
inline constexpr int kMaxTextureSide = 16384;

// Size from the PNG signature and IHDR chunk (checked: chunk length, CRC, bit depth and colour type,
// sides 1..kMaxTextureSide); nothing when the header is broken. Never decodes image data.
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes);

// Turns encoded PNG bytes into pixels; nothing when the data cannot be decoded.
using TextureDecoder = std::function<std::optional<TexturePixels>(std::span<const std::uint8_t> encoded)>;
// Installs the process-wide decoder (an empty function removes it). Textures that failed to decode
// before stay failed; textures never asked for pixels decode with the new one.
void SetTextureDecoder(TextureDecoder decoder);
bool HasTextureDecoder();

class Texture {
    struct CreateTag {
        explicit CreateTag() = default;
    };

public:
    // A texture over PNG bytes, its size read from the header. Nothing, with one log line naming
    // the texture, when the header is broken.
    static std::shared_ptr<Texture> CreateFromPng(std::string name, std::vector<std::uint8_t> encoded);
    // A texture over pixels made in memory (generated pictures, tests). Nothing, with one log line,
    // when the pixel buffer does not match its size.
    static std::shared_ptr<Texture> CreateFromPixels(std::string name, TexturePixels pixels);

    Texture(CreateTag, std::string name, int width, int height, std::vector<std::uint8_t> encoded);

    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const std::uint8_t> EncodedBytes() const { return m_encoded; }

    // The decoded pixels, decoding them on the first call and keeping them for later ones.
    // Nothing when no decoder is installed, the texture was released, or decoding failed (one log
    // line, the first time). The pointer is borrowed: valid until Release or the texture's end.
    const TexturePixels* Pixels();
    bool HasDecodedPixels() const { return m_pixels.has_value(); }
    // Frees the decoded pixels when they can be decoded again from the encoded bytes (a texture
    // made from pixels keeps them); the next Pixels() decodes anew. The renderer calls it once
    // its own copy is made, so a picture on screen is not held twice. True when they were freed.
    bool DropDecodedPixels();

    // Drops the encoded bytes, the pixels and the back-end data; the texture keeps its name and
    // size. Done by unloading its package with its objects.
    void Release();
    bool IsReleased() const { return m_released; }

    // Slot for the renderer's copy (a GPU texture, for example); dropped with the texture or when
    // it is released.
    const std::shared_ptr<void>& BackendData() const { return m_backendData; }
    void SetBackendData(std::shared_ptr<void> data) { m_backendData = std::move(data); }

private:
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_encoded;
    std::optional<TexturePixels> m_pixels;
    std::shared_ptr<void> m_backendData;
    bool m_decodeFailed = false;
    bool m_released = false;
};

}  // namespace engine
