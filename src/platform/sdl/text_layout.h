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

using MeasureTextWidth = std::function<int(std::string_view utf8)>;

// The lines of text within maxWidthPixels (0 or less: no wrapping, only line feeds). Invalid UTF-8
// bytes are kept as single characters so nothing is lost. An empty text gives one empty line.
std::vector<TextLine> BreakTextLines(std::string_view utf8, int maxWidthPixels, const MeasureTextWidth& measure);

// The code point at text[offset] and the number of bytes it takes (1 for an invalid byte, which
// reads as U+FFFD).
char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length);

}  // namespace engine
