/*
 * Turns styled text into SDL textures and keeps them under a key built from the text and its
 * style. A miss in the cache lays the text out, draws its lines onto one surface and makes a
 * texture of that; the layout step also serves callers that only measure, through a map of its
 * own. Looking a block up stamps it with the current frame number, and the end-of-frame pass reads
 * those stamps to decide what to free, so it has to run after the frame's drawing.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/text_layout.h"

namespace engine {

namespace {

// The text goes last, so a "|" inside it cannot be mistaken for a field separator. Line spacing is
// keyed in thousandths: size 28, no wrap, left, spacing 1.0 and regular weight give
// "28|0|0|1000|r|" plus the text. A new style field that changes the picture must be added here,
// or texts differing only in it would share a block.
std::string CacheKey(std::string_view text, const TextStyle& style) {
    std::string key = std::to_string(style.pixelSize) + '|' + std::to_string(style.wrapWidthPixels) + '|' +
                      std::to_string(static_cast<int>(style.align)) + '|' +
                      std::to_string(std::lround(style.lineSpacing * 1000.0f)) + (style.bold ? "|b|" : "|r|");
    key.append(text);
    return key;
}

std::size_t BlockBytes(const TextBlock& block) {
    return block.texture ? static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height) * 4 : 0;
}

// TextBlock has no destructor, so this must run before a block is overwritten or erased, or its
// texture leaks. Clearing the pointer also makes BlockBytes count the block as 0.
void DestroyBlock(TextBlock& block) {
    if (block.texture) SDL_DestroyTexture(block.texture);
    block.texture = nullptr;
}

}  // namespace

TextCache::~TextCache() { Clear(); }

const TextBlock& TextCache::Get(std::string_view text, const TextStyle& style) {
    std::string key = CacheKey(text, style);
    auto it = m_entries.find(key);
    if (it != m_entries.end() && !m_enabled) {
        DestroyBlock(it->second.block);
        it->second.block = Render(text, style);
    } else if (it == m_entries.end()) {
        // Making room before the insertion keeps the map at kMaxEntries or fewer.
        if (m_entries.size() >= kMaxEntries) DropOldest();
        it = m_entries.emplace(std::move(key), Entry{Render(text, style), 0}).first;
    }
    it->second.lastUsedFrame = m_frame;
    return it->second.block;
}

void TextCache::EndFrame() {
    const std::uint64_t drawnFrame = m_frame;
    ++m_frame;
    std::size_t bytes = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // m_frame has already moved on, so a block drawn in the frame just ended has an age of 1.
        // One last drawn in frame 10 goes at the end of frame 130, when the age is 131 - 10 = 121.
        if (!m_enabled || m_frame - it->second.lastUsedFrame > kMaxIdleFrames) {
            DestroyBlock(it->second.block);
            it = m_entries.erase(it);
        } else {
            bytes += BlockBytes(it->second.block);
            ++it;
        }
    }
    // Over the budget, the blocks not drawn in this frame go, least recently drawn first (a story
    // shown line by line leaves a block for every step).
    while (bytes > kMaxBytes) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.lastUsedFrame >= drawnFrame) continue;
            if (oldest == m_entries.end() || it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
        }
        // What remains was drawn in this frame, so it stays even above the budget.
        if (oldest == m_entries.end()) break;
        // The size is taken off before the texture is destroyed, because afterwards it would read
        // as 0 and the loop would drop too much.
        bytes -= BlockBytes(oldest->second.block);
        DestroyBlock(oldest->second.block);
        m_entries.erase(oldest);
    }
}

void TextCache::Clear() {
    for (auto& [key, entry] : m_entries) DestroyBlock(entry.block);
    m_entries.clear();
}

void TextCache::DropOldest() {
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsedFrame < b.second.lastUsedFrame;
    });
    if (oldest == m_entries.end()) return;
    DestroyBlock(oldest->second.block);
    m_entries.erase(oldest);
}

TextBlockLayout LayoutTextBlock(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    TextBlockLayout layout;
    TTF_Font* font = fonts.FontForSize(style.pixelSize);
    if (!font) return layout;
    // The face is shared by every text of this size; its style is set for this block only.
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // The destructor puts the shared face back to normal on leaving the function, after the lines
    // have been measured.
    struct ResetStyle {
        TTF_Font* font;
        ~ResetStyle() { TTF_SetFontStyle(font, TTF_STYLE_NORMAL); }
    } resetStyle{font};
    const int size = style.pixelSize;
    layout.lines = BreakTextLines(text, style.wrapWidthPixels,
                                  [&](std::string_view piece) { return fonts.MeasureWidth(piece, size); });
    layout.lineHeightPixels = TTF_FontHeight(font);
    // At least one pixel, so a tiny spacing cannot put all lines at the same height. A line skip
    // of 30 with spacing 1.5 gives 45.
    layout.lineStepPixels = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    int width = style.wrapWidthPixels;
    for (const TextLine& line : layout.lines) width = std::max(width, line.widthPixels);
    layout.widthPixels = width;
    layout.heightPixels = layout.lineHeightPixels + layout.lineStepPixels * static_cast<int>(layout.lines.size() - 1);
    return layout;
}

const TextBlockLayout& FontTextMeasure::Layout(std::string_view utf8, const TextStyle& style) {
    std::string key = CacheKey(utf8, style);
    auto it = m_layouts.find(key);
    if (it != m_layouts.end()) return it->second;
    // Emptying the whole map ends the life of references returned earlier, which is why a layout
    // is borrowed only until the next call.
    if (m_layouts.size() >= kMaxEntries) m_layouts.clear();
    return m_layouts.emplace(std::move(key), LayoutTextBlock(m_fonts, utf8, style)).first->second;
}

TextBlock TextCache::Render(std::string_view text, const TextStyle& style) {
    ++m_renderCount;
    TextBlock block;
    TTF_Font* font = m_fonts.FontForSize(style.pixelSize);
    if (!font) return block;
    const TextBlockLayout layout = LayoutTextBlock(m_fonts, text, style);
    // LayoutTextBlock has reset the face to normal on its return, so bold must be set again before
    // the glyphs are drawn.
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    struct ResetStyle {
        TTF_Font* font;
        ~ResetStyle() { TTF_SetFontStyle(font, TTF_STYLE_NORMAL); }
    } resetStyle{font};
    const std::vector<TextLine>& lines = layout.lines;
    const int lineStep = layout.lineStepPixels;
    // Lines are rendered first: some faces draw glyphs (the tails of g, j, p, q, y in the
    // proportional IPA face) below the descent they declare, and SDL_ttf then hands back a taller
    // surface; the block grows to hold it instead of cutting the tails off.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    // Declared after the vector it refers to, so it is destroyed first and frees the line surfaces
    // on every return below. Empty slots are harmless: SDL_FreeSurface ignores nullptr.
    struct FreeRendered {
        std::vector<SDL_Surface*>& surfaces;
        ~FreeRendered() {
            for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
        }
    } freeRendered{rendered};
    const int width = layout.widthPixels;
    int height = layout.heightPixels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.empty()) continue;
        rendered[i] = TTF_RenderUTF8_Blended(font, lines[i].text.c_str(), white);  // nullptr: only spaces
        // With a step of 45, a third line whose surface is 40 high ends at 2 * 45 + 40 = 130, so a
        // block laid out as 124 grows to 130.
        if (rendered[i]) height = std::max(height, static_cast<int>(i) * lineStep + rendered[i]->h);
    }
    block.width = width;
    block.height = height;
    block.lineCount = static_cast<int>(lines.size());
    if (width <= 0 || height <= 0) return block;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Text: [") + std::string(text.substr(0, 40)) + "] cannot make a surface: " + SDL_GetError());
        return block;
    }
    // Clear to transparent white: the glyphs are white too, so blending lines onto it only adds
    // coverage and never darkens the edges.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    bool anyGlyph = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (!line) continue;
        int x = 0;
        // Must agree with LineOffsetInBlock, or measured positions would differ from the drawn
        // ones.
        if (style.align == TextAlign::Center) x = (width - line->w) / 2;
        if (style.align == TextAlign::Right) x = width - line->w;
        SDL_Rect dest{x, static_cast<int>(i) * lineStep, line->w, line->h};
        // Glyph tails may reach into the next line's box, so lines are blended, not copied.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, surface, &dest);
        anyGlyph = true;
    }
    // A text without glyphs keeps its size and line count but gets no texture, so it adds nothing
    // to the byte budget.
    if (anyGlyph) {
        block.texture = SDL_CreateTextureFromSurface(&m_renderer, surface);
        if (block.texture) {
            SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
        } else {
            Log::Error(std::string("Text: [") + std::string(text.substr(0, 40)) + "] cannot make a texture: " + SDL_GetError());
        }
    }
    SDL_FreeSurface(surface);
    return block;
}

}  // namespace engine
