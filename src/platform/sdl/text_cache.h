#pragma once
// Rendered text blocks, kept between frames. A text is laid out (text_layout.h) and drawn once into
// a white texture with alpha; drawing it again with any colour only tints that texture, so a text
// whose string, size, wrap width, alignment and weight stay the same is not rendered again. Blocks that
// were not drawn for kMaxIdleFrames frames are dropped, and the cache never holds more than
// kMaxEntries blocks; after a frame, blocks not drawn in it are dropped (least recently drawn first)
// while the blocks hold more than kMaxBytes of pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/text_layout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;


// A rendered block. texture is white text on transparent pixels, owned by the cache: valid until
// the next EndFrame. It is nullptr for a text without visible glyphs (empty or only spaces).
struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lineCount = 0;
};

// Lays a text out with the font as TextCache renders it (the same line breaks, line height and
// line step). Sets and resets the face's bold style around the measuring.
TextBlockLayout LayoutTextBlock(FontLibrary& fonts, std::string_view text, const TextStyle& style);

// The layouts the renderer's texts get, kept between calls (at most kMaxEntries; all are dropped
// when it fills up): what the visibility check of automation scripts measures texts with.
class FontTextMeasure final : public TextMeasure {
public:
    static constexpr std::size_t kMaxEntries = 4096;
    explicit FontTextMeasure(FontLibrary& fonts) : m_fonts(fonts) {}  // borrowed; must outlive this
    const TextBlockLayout& Layout(std::string_view utf8, const TextStyle& style) override;

private:
    FontLibrary& m_fonts;
    std::unordered_map<std::string, TextBlockLayout> m_layouts;
};

class TextCache {
public:
    static constexpr std::uint64_t kMaxIdleFrames = 120;
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr std::size_t kMaxBytes = std::size_t{6} * 1024 * 1024;

    // Both are borrowed and must outlive the cache.
    TextCache(SDL_Renderer& renderer, FontLibrary& fonts) : m_renderer(renderer), m_fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block for text in style, rendered now when it is not cached. A failure to render gives an
    // empty block and one log line per text.
    const TextBlock& Get(std::string_view text, const TextStyle& style);
    // Drops idle blocks; call once after each drawn frame.
    void EndFrame();
    void Clear();

    // With the cache off, every Get renders again and blocks go at the next EndFrame (the
    // benchmark's comparison).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    std::size_t EntryCount() const { return m_entries.size(); }
    // Blocks rendered since the cache was made (tests check that unchanged texts are not redrawn).
    std::uint64_t RenderCount() const { return m_renderCount; }

private:
    struct Entry {
        TextBlock block;
        std::uint64_t lastUsedFrame = 0;
    };
    TextBlock Render(std::string_view text, const TextStyle& style);
    void DropOldest();

    SDL_Renderer& m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_frame = 0;
    std::uint64_t m_renderCount = 0;
    bool m_enabled = true;
};

}  // namespace engine
