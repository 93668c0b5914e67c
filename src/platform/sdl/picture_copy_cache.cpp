/*
 * Serves prepared textures in a two-step scheme driven by the frame count. Find looks a request up
 * by upload, source part, size and tint; a miss is noted in m_askedThisFrame, and only a request
 * also noted in the previous frame goes on to MakeCopy. EndFrame turns this frame's notes into
 * last frame's and sweeps out stale entries, so it has to run once per drawn frame. Entries leave
 * the map through Drop, which keeps m_pixels equal to the sum of their sizes.
 */
#include "platform/sdl/picture_copy_cache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_textures.h"

namespace engine {

PictureCopyCache::~PictureCopyCache() {
    for (auto& [key, entry] : m_entries) SDL_DestroyTexture(entry.copy);
}

SDL_Texture* PictureCopyCache::Find(const UploadedTextureView& source, const PictureCopyRequest& request) {
    // Holding the life token for the whole call keeps its address, which is part of the key, from
    // being reused meanwhile.
    std::shared_ptr<void> life = source.life.lock();
    if (!life || !source.texture || request.width <= 0 || request.height <= 0) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height);
    // This cap is a quarter of kMaxPixels, so evicting entries below can always make room for one
    // more copy.
    if (pixels > kMaxCopyPixels) return nullptr;
    const std::uint32_t tint = (std::uint32_t{request.r} << 24) | (std::uint32_t{request.g} << 16) |
                               (std::uint32_t{request.b} << 8) | request.a;
    const Key key{life.get(), request.x, request.y, request.w, request.h, request.width, request.height, tint};
    auto it = m_entries.find(key);
    // A new upload can get the address of one that is gone; the entry found then shows the old
    // picture and counts as a miss.
    if (it != m_entries.end() && it->second.life.expired()) {
        Drop(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        m_askedThisFrame.insert(key);
        // A request first seen in frame 10 returns nullptr there and is built in frame 11;
        // skipping a frame starts the wait again.
        if (!m_askedLastFrame.count(key)) return nullptr;
        while (!m_entries.empty() && m_pixels + pixels > kMaxPixels) DropOldest();
        SDL_Texture* copy = MakeCopy(source.texture, request);
        if (!copy) return nullptr;
        it = m_entries.emplace(key, Entry{copy, life, m_frame, pixels}).first;
        m_pixels += pixels;
    }
    it->second.lastUsedFrame = m_frame;
    return it->second.copy;
}

// Renders the stretched, tinted part into a target texture of the source's layout. The source is
// drawn without blending, so the copy holds the picture's own (tinted) alpha, and with linear
// filtering for a smooth result.
SDL_Texture* PictureCopyCache::MakeCopy(SDL_Texture* source, const PictureCopyRequest& request) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(&m_renderer, format, SDL_TEXTUREACCESS_TARGET, request.width, request.height);
    if (!copy) return nullptr;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(&m_renderer);
    SDL_BlendMode previousBlend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode previousScale = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(source, &previousBlend);
    SDL_GetTextureScaleMode(source, &previousScale);
    bool ok = SDL_SetRenderTarget(&m_renderer, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(&m_renderer);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(source, request.r, request.g, request.b);
        SDL_SetTextureAlphaMod(source, request.a);
        const SDL_Rect part{request.x, request.y, request.w, request.h};
        ok = SDL_RenderCopy(&m_renderer, source, &part, nullptr) == 0;
        SDL_SetTextureBlendMode(source, previousBlend);
        SDL_SetTextureScaleMode(source, previousScale);
    }
    // Runs on failure too, so later drawing goes to the caller's target and not to the copy.
    SDL_SetRenderTarget(&m_renderer, previousTarget);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void PictureCopyCache::EndFrame() {
    ++m_frame;
    m_askedLastFrame.swap(m_askedThisFrame);
    m_askedThisFrame.clear();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Taken first because Drop erases the entry and invalidates its iterator.
        auto next = std::next(it);
        // An entry last used in frame 100 survives until m_frame reaches 161.
        if (it->second.life.expired() || m_frame - it->second.lastUsedFrame > kMaxIdleFrames) Drop(it);
        it = next;
    }
}

void PictureCopyCache::Drop(std::map<Key, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.copy);
    m_pixels -= it->second.pixels;
    m_entries.erase(it);
}

void PictureCopyCache::DropOldest() {
    // A linear scan; among equally old entries the first in key order goes.
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsedFrame < b.second.lastUsedFrame;
    });
    if (oldest != m_entries.end()) Drop(oldest);
}

}  // namespace engine
