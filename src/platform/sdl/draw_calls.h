#pragma once
// Every call the scene renderer makes that changes pixels goes through DrawCalls. Recording, the
// calls are written down (with each texture's serial, never its address) instead of made; the
// renderer records a frame first and compares the record with the last frame it drew: an equal
// record draws equal pixels, so the blits are skipped and the last frame stays on the target.
// Anything that changes what is drawn (a node moved, a sprite, text, colour or alpha changed, a
// tween or ripple ran, a resize, a texture made again) changes an argument of some call, so it
// cannot be missed as long as the drawing code calls SDL only through here.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// A texture as drawn: its SDL texture and a serial that changes whenever its pixels could (each
// upload or rendered text block gets a new one, see NextTextureSerial).
struct DrawTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
};

class DrawCalls {
public:
    explicit DrawCalls(SDL_Renderer& renderer) : m_renderer(renderer) {}

    // Recording: calls are written down, not made.
    void StartRecording() {
        m_recording = true;
        m_record.clear();
    }
    void StopRecording() { m_recording = false; }
    bool Recording() const { return m_recording; }
    const std::vector<std::uint8_t>& Record() const { return m_record; }
    void SwapRecord(std::vector<std::uint8_t>& other) { m_record.swap(other); }

    // Writes down a value that the next calls depend on without passing it (the screen size).
    template <typename T>
    void Note(const T& value) {
        if (m_recording) Put(value);
    }

    void SetClip(const SDL_Rect* rect);
    void SetViewport(const SDL_Rect* rect);
    void SetDrawBlend(int mode);
    void SetDrawColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void Clear();
    void FillRect(const SDL_Rect& rect);
    void FillRectF(const SDL_FRect& rect);
    void FillRectsF(const SDL_FRect* rects, int count);
    void DrawRectF(const SDL_FRect& rect);
    void TextureBlend(DrawTexture texture, int mode);
    void TextureColor(DrawTexture texture, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void TextureAlpha(DrawTexture texture, std::uint8_t a);
    void Copy(DrawTexture texture, const SDL_Rect* source, const SDL_FRect& dest, int flip);
    void CopyWhole(DrawTexture texture, const SDL_FRect& dest);  // SDL_RenderCopyF of the whole texture
    void Geometry(DrawTexture texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

private:
    enum class Op : std::uint8_t { Clip, NoClip, Viewport, NoViewport, Blend, Color, Clear, Fill, FillF, FillsF, RectF, TexBlend, TexColor, TexAlpha, Copy, CopyWhole, Geometry };

    template <typename T>
    void Put(const T& value) {
        PutBytes(&value, sizeof(T));
    }
    template <typename T>
    void PutArray(const T* values, int count) {
        Put(count);
        PutBytes(values, sizeof(T) * static_cast<std::size_t>(count));
    }
    void PutBytes(const void* bytes, std::size_t size) {
        const std::size_t at = m_record.size();
        m_record.resize(at + size);
        std::memcpy(m_record.data() + at, bytes, size);
    }

    SDL_Renderer& m_renderer;
    bool m_recording = false;
    std::vector<std::uint8_t> m_record;
};

}  // namespace engine
