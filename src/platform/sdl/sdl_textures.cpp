#include "platform/sdl/sdl_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/texture.h"

namespace engine {

struct TextureUploader::Alive {};

// What an uploader leaves in a texture's back-end slot. An empty texture pointer marks an upload
// that failed, so it is not retried (and logged) every frame, unless it was let go for the budget.
struct TextureUploader::Held {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool letGo = false;             // freed to keep within the budget; made again when drawn
    std::uint64_t lastDrawnFrame = 0;
    std::weak_ptr<void> owner;      // the uploader's life token
    void Free() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    ~Held() { Free(); }
};

namespace {

std::optional<TexturePixels> DecodeWithSdlImage(std::span<const std::uint8_t> encoded) {
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    TexturePixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.rgba.data() + rowBytes * y, static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

void InstallSdlImageTextureDecoder() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error(std::string("Texture: [SDL_image] PNG support is missing: ") + IMG_GetError());
    }
    SetTextureDecoder(DecodeWithSdlImage);
}

TextureUploader::TextureUploader(SDL_Renderer& renderer) : m_renderer(renderer), m_alive(std::make_shared<Alive>()) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureUploader::~TextureUploader() = default;

UploadedTextureView TextureUploader::Upload(Texture& texture) {
    if (auto data = std::static_pointer_cast<Held>(texture.BackendData())) {
        if (data->owner.lock() == std::static_pointer_cast<void>(m_alive)) {
            data->lastDrawnFrame = m_frame;
            if (!data->letGo) return {data->texture, data->opaque, data};
            data->letGo = false;
            return MakeUpload(texture, data);
        }
    }
    auto data = std::make_shared<Held>();
    data->owner = m_alive;
    data->lastDrawnFrame = m_frame;
    texture.SetBackendData(data);
    return MakeUpload(texture, data);
}

UploadedTextureView TextureUploader::MakeUpload(Texture& texture, const std::shared_ptr<Held>& data) {
    const TexturePixels* pixels = texture.Pixels();
    if (!pixels) return {};
    bool opaque = true;
    for (std::size_t i = 3; i < pixels->rgba.size() && opaque; i += 4) opaque = pixels->rgba[i] == 255;
    // The software renderer's fast blitters want the frame's own channel order; an opaque picture
    // goes without an alpha channel, so fading it takes the quick whole-surface alpha path
    // instead of the per-pixel one.
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* uploaded = SDL_CreateTexture(&m_renderer, format, SDL_TEXTUREACCESS_STATIC, pixels->width, pixels->height);
    std::vector<std::uint8_t> converted(pixels->rgba.size());
    const int pitch = pixels->width * 4;
    bool ok = uploaded && SDL_ConvertPixels(pixels->width, pixels->height, SDL_PIXELFORMAT_RGBA32, pixels->rgba.data(),
                                            pitch, format, converted.data(), pitch) == 0;
    ok = ok && SDL_UpdateTexture(uploaded, nullptr, converted.data(), pitch) == 0;
    if (!ok) {
        Log::Error("Texture: [" + texture.Name() + "] cannot be uploaded: " + SDL_GetError());
        if (uploaded) SDL_DestroyTexture(uploaded);
        return {};
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    // Smooth scaling everywhere. In software it is the slow path (a temporary stretched copy per
    // draw), which the prepared copies of picture_copy_cache.h take over for pictures that keep
    // their size; screenshots, drawn once, still look like the window.
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    data->texture = uploaded;
    data->opaque = opaque;
    const std::size_t bytes = converted.size();
    m_tracked.push_back({data, bytes});
    m_uploadedBytes += bytes;
    // The renderer's copy is all that is drawn from now on.
    texture.DropDecodedPixels();
    return {uploaded, opaque, data};
}

void TextureUploader::EndFrame() {
    // Forget uploads that went with their textures, then let go of the least recently drawn ones
    // not drawn in this frame until the rest fit.
    std::erase_if(m_tracked, [this](const Tracked& tracked) {
        std::shared_ptr<Held> upload = tracked.upload.lock();
        if (upload && upload->texture) return false;
        m_uploadedBytes -= tracked.bytes;
        return true;
    });
    if (m_uploadedBytes > kUploadBudgetBytes) {
        std::vector<std::pair<std::uint64_t, std::size_t>> candidates;  // last drawn frame, index
        for (std::size_t i = 0; i < m_tracked.size(); ++i) {
            std::shared_ptr<Held> upload = m_tracked[i].upload.lock();
            if (upload->lastDrawnFrame < m_frame) candidates.emplace_back(upload->lastDrawnFrame, i);
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto& [frame, index] : candidates) {
            if (m_uploadedBytes <= kUploadBudgetBytes) break;
            std::shared_ptr<Held> upload = m_tracked[index].upload.lock();
            upload->Free();
            upload->letGo = true;
            m_uploadedBytes -= m_tracked[index].bytes;
            m_tracked[index].bytes = 0;
        }
        std::erase_if(m_tracked, [](const Tracked& tracked) { return tracked.bytes == 0; });
    }
    ++m_frame;
}

}  // namespace engine
