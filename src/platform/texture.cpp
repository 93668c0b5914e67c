/*
 * Validates a PNG's header without touching its image data, and builds textures that hold either
 * the encoded bytes or ready-made pixels. The size fixed at creation is the one a later decode has
 * to match. Pixels() runs the process-wide decoder on demand and caches the result,
 * DropDecodedPixels() empties that cache while the encoded bytes remain, and Release() ends both
 * for good.
 */
#include "platform/texture.h"

#include <array>
#include <utility>

#include "platform/log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a decoder can be installed even during another
// file's static initialisation. It starts empty, which means "no decoder".
TextureDecoder& Decoder() {
    static TextureDecoder decoder;
    return decoder;
}

// CRC-32 (ISO-HDLC, the one PNG chunks and zip entries use).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // Built once. Each entry is its index after eight shift-and-xor steps: 128 shifts down to 1 in
    // seven steps, and the eighth gives t[128] = 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The caller guarantees that at + 3 is inside bytes; ReadPngSize does so with its 33-byte minimum.
// Each byte is widened before the shift, since a promoted int would overflow for 0x80 << 24.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Bit depths that each PNG colour type allows.
bool IsValidDepthForColourType(std::uint8_t depth, std::uint8_t colourType) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature (8), IHDR length (4), type (4), data (13), CRC (4).
    if (bytes.size() < 33) return std::nullopt;
    for (std::size_t i = 0; i < 8; ++i) {
        if (bytes[i] != kSignature[i]) return std::nullopt;
    }
    if (ReadBigEndian32(bytes, 8) != 13) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    // The CRC covers type and data but not the length: 4 + 13 = 17 bytes, offsets 12 to 28, with
    // the stored value at 29.
    if (Crc32(bytes.subspan(12, 17)) != ReadBigEndian32(bytes, 29)) return std::nullopt;
    std::uint32_t width = ReadBigEndian32(bytes, 16);
    std::uint32_t height = ReadBigEndian32(bytes, 20);
    // Compared while still unsigned: a side of 0x80000000 is rejected here instead of turning
    // negative in the casts to int below.
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide) return std::nullopt;
    if (!IsValidDepthForColourType(bytes[24], bytes[25])) return std::nullopt;
    // Compression, filter and interlace methods: 0, 0 and 0 or 1 are the only ones PNG defines.
    if (bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

void SetTextureDecoder(TextureDecoder decoder) { Decoder() = std::move(decoder); }

bool HasTextureDecoder() { return static_cast<bool>(Decoder()); }

std::shared_ptr<Texture> Texture::CreateFromPng(std::string name, std::vector<std::uint8_t> encoded) {
    std::optional<PngSize> size = ReadPngSize(encoded);
    if (!size) {
        Log::Error("Texture: [" + name + "] not a PNG with a valid header; not loaded");
        return nullptr;
    }
    return std::make_shared<Texture>(CreateTag{}, std::move(name), size->width, size->height, std::move(encoded));
}

std::shared_ptr<Texture> Texture::CreateFromPixels(std::string name, TexturePixels pixels) {
    bool sidesOk = pixels.width > 0 && pixels.height > 0 && pixels.width <= kMaxTextureSide &&
                   pixels.height <= kMaxTextureSide;
    // Sides are tested first, so the product is only formed from positive ones. A 2 x 3 picture
    // needs exactly 24 bytes.
    if (!sidesOk || pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        Log::Error("Texture: [" + name + "] pixel buffer does not match its size; not created");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(CreateTag{}, std::move(name), pixels.width, pixels.height,
                                             std::vector<std::uint8_t>{});
    // Moved in only after the constructor has read the sides. The encoded bytes stay empty, which
    // tells DropDecodedPixels() that these pixels cannot be recreated.
    texture->m_pixels = std::move(pixels);
    return texture;
}

Texture::Texture(CreateTag, std::string name, int width, int height, std::vector<std::uint8_t> encoded)
    : m_name(std::move(name)), m_width(width), m_height(height), m_encoded(std::move(encoded)) {}

const TexturePixels* Texture::Pixels() {
    if (m_released) return nullptr;
    // Tested before the decoder, so textures made from pixels work without one.
    if (m_pixels) return &*m_pixels;
    // A missing decoder is not recorded as a failure, so a later call can still succeed once one
    // is installed.
    if (m_decodeFailed || !Decoder()) return nullptr;
    std::optional<TexturePixels> decoded = Decoder()(m_encoded);
    bool matches = decoded && decoded->width == m_width && decoded->height == m_height &&
                   decoded->rgba.size() == static_cast<std::size_t>(m_width) * m_height * 4;
    if (!matches) {
        // Permanent for this texture: later calls return early, without decoding or logging again.
        m_decodeFailed = true;
        Log::Error("Texture: [" + m_name + "] could not be decoded" +
                   (decoded ? " (decoded size differs from its header)" : ""));
        return nullptr;
    }
    m_pixels = std::move(decoded);
    return &*m_pixels;
}

bool Texture::DropDecodedPixels() {
    if (!m_pixels || m_encoded.empty()) return false;
    m_pixels.reset();
    return true;
}

void Texture::Release() {
    m_released = true;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_encoded);
    m_pixels.reset();
    m_backendData.reset();
}

}  // namespace engine
