/*
 * Each method has two paths chosen by m_recording. Outside recording it hands its arguments
 * straight to SDL; while recording it makes no SDL call and appends an op byte, then the arguments
 * in a fixed order, to m_record. The two paths of a method must cover the same arguments, since
 * one that reaches SDL but not the record could change without the records differing.
 */
#include "platform/sdl/draw_calls.h"

#include <SDL.h>

namespace engine {

// Records hold only plain values without padding holes, so equal frames give equal bytes.
static_assert(sizeof(SDL_Rect) == 16 && sizeof(SDL_FRect) == 16 && sizeof(SDL_Vertex) == 20);

void DrawCalls::SetClip(const SDL_Rect* rect) {
    if (!m_recording) {
        SDL_RenderSetClipRect(&m_renderer, rect);
        return;
    }
    // Null means no clipping. It gets an op of its own with no rectangle after it, so it cannot be
    // mistaken for a clip at some particular place.
    Put(rect ? Op::Clip : Op::NoClip);
    if (rect) Put(*rect);
}

void DrawCalls::SetViewport(const SDL_Rect* rect) {
    if (!m_recording) {
        SDL_RenderSetViewport(&m_renderer, rect);
        return;
    }
    Put(rect ? Op::Viewport : Op::NoViewport);
    if (rect) Put(*rect);
}

void DrawCalls::SetDrawBlend(int mode) {
    if (!m_recording) {
        SDL_SetRenderDrawBlendMode(&m_renderer, static_cast<SDL_BlendMode>(mode));
        return;
    }
    Put(Op::Blend);
    Put(mode);
}

void DrawCalls::SetDrawColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!m_recording) {
        SDL_SetRenderDrawColor(&m_renderer, r, g, b, a);
        return;
    }
    Put(Op::Color);
    // Packed into SDL_Color, four bytes without padding, so one Put writes all channels.
    Put(SDL_Color{r, g, b, a});
}

void DrawCalls::Clear() {
    if (!m_recording) {
        SDL_RenderClear(&m_renderer);
        return;
    }
    Put(Op::Clear);
}

void DrawCalls::FillRect(const SDL_Rect& rect) {
    if (!m_recording) {
        SDL_RenderFillRect(&m_renderer, &rect);
        return;
    }
    Put(Op::Fill);
    Put(rect);
}

void DrawCalls::FillRectF(const SDL_FRect& rect) {
    if (!m_recording) {
        SDL_RenderFillRectF(&m_renderer, &rect);
        return;
    }
    Put(Op::FillF);
    Put(rect);
}

void DrawCalls::FillRectsF(const SDL_FRect* rects, int count) {
    if (!m_recording) {
        SDL_RenderFillRectsF(&m_renderer, rects, count);
        return;
    }
    Put(Op::FillsF);
    // The count goes in before the elements, so a list of two rectangles differs from a list of
    // three that begins with the same two.
    PutArray(rects, count);
}

void DrawCalls::DrawRectF(const SDL_FRect& rect) {
    if (!m_recording) {
        SDL_RenderDrawRectF(&m_renderer, &rect);
        return;
    }
    Put(Op::RectF);
    Put(rect);
}

void DrawCalls::TextureBlend(DrawTexture texture, int mode) {
    if (!m_recording) {
        SDL_SetTextureBlendMode(texture.texture, static_cast<SDL_BlendMode>(mode));
        return;
    }
    Put(Op::TexBlend);
    Put(texture.serial);
    Put(mode);
}

void DrawCalls::TextureColor(DrawTexture texture, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (!m_recording) {
        SDL_SetTextureColorMod(texture.texture, r, g, b);
        return;
    }
    Put(Op::TexColor);
    Put(texture.serial);
    // The last byte is a constant filler; a texture's alpha is recorded by TextureAlpha.
    Put(SDL_Color{r, g, b, 0});
}

void DrawCalls::TextureAlpha(DrawTexture texture, std::uint8_t a) {
    if (!m_recording) {
        SDL_SetTextureAlphaMod(texture.texture, a);
        return;
    }
    Put(Op::TexAlpha);
    Put(texture.serial);
    Put(a);
}

void DrawCalls::Copy(DrawTexture texture, const SDL_Rect* source, const SDL_FRect& dest, int flip) {
    if (!m_recording) {
        // The angle is zero, so the null centre has no effect; only the flip changes the
        // orientation.
        SDL_RenderCopyExF(&m_renderer, texture.texture, source, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    Put(Op::Copy);
    Put(texture.serial);
    // A null source means the whole texture. The negative size marks it, as no real source
    // rectangle has one, and keeps every Copy record the same length.
    Put(source ? *source : SDL_Rect{-1, -1, -1, -1});
    Put(dest);
    Put(flip);
}

void DrawCalls::CopyWhole(DrawTexture texture, const SDL_FRect& dest) {
    if (!m_recording) {
        SDL_RenderCopyF(&m_renderer, texture.texture, nullptr, &dest);
        return;
    }
    Put(Op::CopyWhole);
    Put(texture.serial);
    Put(dest);
}

void DrawCalls::Geometry(DrawTexture texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    if (!m_recording) {
        SDL_RenderGeometry(&m_renderer, texture.texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    Put(Op::Geometry);
    Put(texture.serial);
    // Each array carries its own count. Four vertices and six indices take 4 + 80 and 4 + 24 bytes
    // after the op and the serial.
    PutArray(vertices, vertexCount);
    PutArray(indices, indexCount);
}

}  // namespace engine
