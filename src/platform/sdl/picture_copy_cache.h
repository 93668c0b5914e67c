#pragma once
// Prepared copies of pictures for the software renderer.
//
// The software renderer is quick at blending a picture onto the frame as it is, and slow when it
// has to scale it (each scaled picture is stretched into a temporary surface every frame) or tint
// it (a per-pixel multiply on top of the blend). The pictures of a room keep their size and tint
// from frame to frame, so a picture asked for at the same size and tint in two frames running is
// prepared once: stretched with linear filtering and tinted into a copy of exactly that size,
// which later frames blend as it is. Animated sizes and tints (a scale tween, a fade) change every
// frame and are never copied; they are drawn directly as before.
//
// Copies not drawn for kMaxIdleFrames frames are dropped, as are copies of uploads that went
// away; the cache never holds more than kMaxPixels.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct UploadedTextureView;

struct PictureCopyRequest {
    int x = 0, y = 0, w = 0, h = 0;  // the part of the source, texture pixels
    int width = 0, height = 0;        // the size on screen
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // tint baked into the copy
};

class PictureCopyCache {
public:
    static constexpr std::uint64_t kMaxIdleFrames = 60;
    // 8 MB of 32-bit pixels: the part of the pictures' budget (sdl_textures.h) for prepared copies.
    static constexpr std::size_t kMaxPixels = std::size_t{2} * 1024 * 1024;
    static constexpr std::size_t kMaxCopyPixels = std::size_t{4} * 1024 * 1024;

    // renderer is borrowed and must outlive the cache.
    explicit PictureCopyCache(SDL_Renderer& renderer) : m_renderer(renderer) {}
    ~PictureCopyCache();
    PictureCopyCache(const PictureCopyCache&) = delete;
    PictureCopyCache& operator=(const PictureCopyCache&) = delete;

    // The prepared copy for the request, made now when the same request came in the previous
    // frame. nullptr when there is none yet or none can be made (too large, the renderer refused);
    // the caller then draws the source directly. Borrowed until the next EndFrame.
    SDL_Texture* Find(const UploadedTextureView& source, const PictureCopyRequest& request);
    void EndFrame();
    std::size_t EntryCount() const { return m_entries.size(); }

private:
    using Key = std::tuple<const void*, int, int, int, int, int, int, std::uint32_t>;
    struct Entry {
        SDL_Texture* copy = nullptr;
        std::weak_ptr<void> life;
        std::uint64_t lastUsedFrame = 0;
        std::size_t pixels = 0;
    };
    SDL_Texture* MakeCopy(SDL_Texture* source, const PictureCopyRequest& request);
    void Drop(std::map<Key, Entry>::iterator it);
    void DropOldest();

    SDL_Renderer& m_renderer;
    std::map<Key, Entry> m_entries;
    std::set<Key> m_askedLastFrame;
    std::set<Key> m_askedThisFrame;
    std::size_t m_pixels = 0;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
