#pragma once
// Line breaking of UTF-8 text inside a width. Independent of the font library: the caller passes a
// function that measures a piece of text in pixels.
//
// Rules: a line feed always ends a line ("\r\n" counts as one). Between two characters a line may
// break when either is a Japanese or Chinese character (kana, ideographs, full-width forms), except
// before closing punctuation and small kana ("、", "。", "」", "ゃ", "ー", ...) and after opening
// brackets ("「", "（", ...), the usual Japanese line-start and line-end rules. Other text breaks at
// spaces; the space at a break is dropped. A word wider than the whole line breaks between letters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    int widthPixels = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 28;
    int wrapWidthPixels = 0;  // 0: only line feeds break lines
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiple of the font's line skip
    bool bold = false;         // drawn emboldened (the font has no bold face of its own)
};

// A text laid out in a style, as the renderer draws it: line i of the block starts
// i * lineStepPixels below its top and is lineHeightPixels high; each line sits at the left, in
// the middle or at the right of the block's width by the style's alignment. The block is at least
// the wrap width wide. (Some glyph tails reach below the last line's height; the drawn block grows
// by those few pixels, the laid-out lines do not.)
struct TextBlockLayout {
    std::vector<TextLine> lines;
    int lineHeightPixels = 0;
    int lineStepPixels = 0;
    int widthPixels = 0;
    int heightPixels = 0;
};

// The x offset in the block of a line widthPixels wide (as the renderer places it).
inline int LineOffsetInBlock(const TextBlockLayout& block, int lineWidthPixels, TextAlign align) {
    if (align == TextAlign::Center) return (block.widthPixels - lineWidthPixels) / 2;
    if (align == TextAlign::Right) return block.widthPixels - lineWidthPixels;
    return 0;
}

// Lays texts out with the game's font. The front end's one uses the font the renderer draws
// with; tests give one of their own.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The layout of text in style; borrowed until the next call.
    virtual const TextBlockLayout& Layout(std::string_view utf8, const TextStyle& style) = 0;
};

using MeasureTextWidth = std::function<int(std::string_view utf8)>;

// The lines of text within maxWidthPixels (0 or less: no wrapping, only line feeds). Invalid UTF-8
// bytes are kept as single characters so nothing is lost. An empty text gives one empty line.
std::vector<TextLine> BreakTextLines(std::string_view utf8, int maxWidthPixels, const MeasureTextWidth& measure);

// The code point at text[offset] and the number of bytes it takes (1 for an invalid byte, which
// reads as U+FFFD).
char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length);

}  // namespace engine
