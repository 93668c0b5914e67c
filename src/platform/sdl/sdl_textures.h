#pragma once
// Textures on the SDL renderer. Pixels are decoded by SDL_image (installed as the engine's texture
// decoder) and uploaded on first draw; the SDL texture is kept in the engine texture's back-end
// slot, so it goes when the texture is released or dropped. Once uploaded, a picture's decoded
// pixels are freed (they are decoded again from its file if it is ever uploaded again).
//
// Memory budget: the uploads together hold at most kUploadBudgetBytes after each frame. When they
// hold more, the uploads not drawn in that frame are let go, least recently drawn first (the
// pictures of views not shown), and made again when drawn next. An upload drawn in the frame is
// never let go, so a frame that needs more than the budget still draws everything.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    static constexpr std::size_t kUploadBudgetBytes = std::size_t{12} * 1024 * 1024;
    // Ends a frame: lets go of uploads not drawn in it while the uploads hold more than the budget.
    void EndFrame();
    // Bytes of pixels the live uploads hold (4 a pixel).
    std::size_t UploadedBytes() const { return m_uploadedBytes; }

    struct Held;  // what an engine texture's back-end slot holds, defined in sdl_textures.cpp

private:
    struct Alive;
    struct Tracked {
        std::weak_ptr<Held> upload;
        std::size_t bytes = 0;
    };
    UploadedTextureView MakeUpload(Texture& texture, const std::shared_ptr<Held>& data);

    SDL_Renderer& m_renderer;
    std::shared_ptr<Alive> m_alive;
    bool m_software = false;
    std::vector<Tracked> m_tracked;  // every upload made by this uploader that may still hold pixels
    std::size_t m_uploadedBytes = 0;
    std::uint64_t m_frame = 1;
};

}  // namespace engine
