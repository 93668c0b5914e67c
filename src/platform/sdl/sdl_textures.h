#pragma once
// Textures on the SDL renderer. Pixels are decoded by SDL_image (installed as the engine's texture
// decoder) and uploaded on first draw; the SDL texture is kept in the engine texture's back-end
// slot, so it goes when the texture is released or dropped.
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// Installs SDL_image's PNG decoder as the engine's texture decoder (see texture.h).
void InstallSdlImageTextureDecoder();

// An uploaded texture as the drawing code sees it.
struct UploadedTextureView {
    SDL_Texture* texture = nullptr;  // borrowed: valid until the engine texture lets go of it
    bool opaque = false;             // every pixel has alpha 255 (drawn without blending when untinted)
    std::weak_ptr<void> life;        // expires with the upload (for caches keyed on it)
};

class TextureUploader {
public:
    // renderer is borrowed; the uploader must end before it.
    explicit TextureUploader(SDL_Renderer& renderer);
    // SDL textures still held by engine textures are left to SDL_DestroyRenderer, which frees every
    // texture of its renderer; their back-end slots read as stale from now on and are made again
    // if another uploader draws them.
    ~TextureUploader();
    TextureUploader(const TextureUploader&) = delete;
    TextureUploader& operator=(const TextureUploader&) = delete;

    // The renderer's copy of texture, made on first use. An empty view when the texture has no
    // pixels (no decoder, released, broken: the texture logs that itself) or the upload failed
    // (logged once).
    UploadedTextureView Upload(Texture& texture);
    bool IsSoftware() const { return m_software; }

private:
    struct Alive;
    SDL_Renderer& m_renderer;
    std::shared_ptr<Alive> m_alive;
    bool m_software = false;
};

}  // namespace engine
