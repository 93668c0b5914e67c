/*
 * Wraps UTF-8 text into lines that fit a pixel width, using a measuring function supplied by the
 * caller. BreakTextLines cuts the text at line feeds and hands each non-empty paragraph to a
 * ParagraphBreaker when a width is set. The breaker decodes the paragraph into code points and
 * works with their indexes, turning them back into byte offsets only to slice, so a cut never
 * lands inside a valid multi-byte character. Both measuring and output use the same right-trimmed
 * slice, which keeps a line's stored width in step with its text.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Hangul syllables (from 0xAC00) are in none of these ranges, so between two of them a line breaks
// only at spaces, as in Latin text.
bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||   // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||   // CJK punctuation, hiragana, katakana
           (c >= 0x3100 && c <= 0x9FFF) ||   // bopomofo ... CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters that must not begin a line (closing marks, small kana, the long vowel mark).
bool IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view kChars =
        U"、。，．・：；？！ー～…‥」』）】〉》〕］｝〟’”,.:;?!)]}"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ";
    return kChars.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (opening brackets).
bool IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view kChars = U"「『（【〈《〔［｛〝‘“([{";
    return kChars.find(c) != std::u32string_view::npos;
}

// The ideographic space 0x3000 also counts as wide script, so IsBreakOpportunity has to test for
// spaces first. A no-break space is not listed and therefore never offers a break.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Glyph {
    std::size_t offset;  // byte offset in the paragraph
    char32_t code;
};

// DecodeUtf8At reports a length of at least 1 even for a bad byte, so the loop always advances.
std::vector<Glyph> DecodeParagraph(std::string_view text) {
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        char32_t c = DecodeUtf8At(text, i, length);
        glyphs.push_back({i, c});
        i += length;
    }
    return glyphs;
}

// May the line break before glyph index i (0 < i < count)?
bool IsBreakOpportunity(const std::vector<Glyph>& g, std::size_t i) {
    char32_t before = g[i - 1].code;
    char32_t after = g[i].code;
    // In a run of spaces only the position after the last one qualifies: in "a  b" that is index
    // 3, before the b.
    if (IsSpace(before)) return !IsSpace(after);
    if (IsSpace(after)) return false;  // break after the run of spaces instead
    if (!IsWideScript(before) && !IsWideScript(after)) return false;
    return !IsNoLineStart(after) && !IsNoLineEnd(before);
}

// The ideographic space is three bytes in UTF-8, so it is compared as a whole; the recursion then
// handles runs that mix it with ASCII spaces and tabs.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") return TrimRight(s.substr(0, s.size() - 3));
    return s;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(std::string_view text, int maxWidth, const MeasureTextWidth& measure, std::vector<TextLine>& out)
        : m_text(text), m_glyphs(DecodeParagraph(text)), m_maxWidth(maxWidth), m_measure(measure), m_out(out) {}

    // Greedy: remembers the last break that fits and cuts there once a later one is too wide. With
    // 10-pixel characters and a width of 25, "ab cd" fits up to index 3 (trimmed to "ab", 20), the
    // whole is 50, so "ab" is emitted and the scan restarts at c.
    void Run() {
        const std::size_t count = m_glyphs.size();
        std::size_t start = 0;      // glyph index of the line's start
        std::size_t lastFit = 0;    // last glyph index where the line may end and still fits; 0: none
        std::size_t i = start + 1;
        while (start < count) {
            if (i > count) i = count;
            const bool atEnd = i == count;
            if (!atEnd && !IsBreakOpportunity(m_glyphs, i)) {
                ++i;
                continue;
            }
            if (Width(start, i) <= m_maxWidth) {
                if (atEnd) {
                    Emit(start, i);
                    return;
                }
                lastFit = i;
                ++i;
                continue;
            }
            // No break fitted, so a single unbreakable piece is too wide and is cut between
            // characters.
            std::size_t end = lastFit > start ? lastFit : ForcedEnd(start, i);
            Emit(start, end);
            // When only spaces remain, start reaches count and the loop ends without adding an
            // empty line.
            start = SkipSpaces(end);
            lastFit = 0;
            i = start + 1;
        }
    }

private:
    // The index one past the last glyph maps to the end of the text, so it can serve as an
    // exclusive end.
    std::size_t Offset(std::size_t glyph) const { return glyph < m_glyphs.size() ? m_glyphs[glyph].offset : m_text.size(); }
    std::string_view Slice(std::size_t from, std::size_t to) const {
        return TrimRight(m_text.substr(Offset(from), Offset(to) - Offset(from)));
    }
    int Width(std::size_t from, std::size_t to) const { return m_measure(Slice(from, to)); }

    // The longest run of whole glyphs from start that fits, at least one glyph. Keeps the Japanese
    // line-start rule where it can by moving a forbidden glyph back onto the next line.
    std::size_t ForcedEnd(std::size_t start, std::size_t limit) const {
        // limit is a position already known to be too wide. With 10-pixel characters and a width
        // of 30, "abc,d" first gives end 3, but the comma may not begin a line, so end drops to 2:
        // "ab", then "c,d". Never going below start + 1 guarantees progress, even if one glyph is
        // wider than the line or a forbidden mark must start the next.
        std::size_t end = start + 1;
        while (end + 1 < limit && Width(start, end + 1) <= m_maxWidth) ++end;
        while (end > start + 1 && end < m_glyphs.size() && IsNoLineStart(m_glyphs[end].code)) --end;
        return end;
    }

    std::size_t SkipSpaces(std::size_t glyph) const {
        while (glyph < m_glyphs.size() && IsSpace(m_glyphs[glyph].code)) ++glyph;
        return glyph;
    }

    void Emit(std::size_t from, std::size_t to) {
        std::string_view line = Slice(from, to);
        m_out.push_back({std::string(line), m_measure(line)});
    }

    std::string_view m_text;
    std::vector<Glyph> m_glyphs;
    int m_maxWidth;
    // Borrowed, like m_text and m_out: the breaker must not outlive the BreakTextLines call that
    // creates it.
    const MeasureTextWidth& m_measure;
    std::vector<TextLine>& m_out;
};

}  // namespace

// offset must be inside the text. length stays 1 until every check has passed, so each failure
// consumes just one byte and decoding resumes at the next.
char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    length = 1;
    const std::uint8_t lead = byte(offset);
    if (lead < 0x80) return lead;
    int extra = 0;
    // Leads 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms,
    // and those above 0xF4 exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
    else return 0xFFFD;
    if (offset + extra >= text.size()) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E3 81
    // 82 gives 3, then 0xC1, then 0x3042.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t b = byte(offset + k);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (E0 80 80 would decode to 0, below 0x800), surrogates and values past
    // the Unicode range.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    length = static_cast<std::size_t>(extra) + 1;
    return code;
}

// Returns one line more than there are line feeds, or more when wrapping, so the result is never
// empty; TextCache::Render relies on that when it subtracts 1 from the count.
std::vector<TextLine> BreakTextLines(std::string_view utf8, int maxWidthPixels, const MeasureTextWidth& measure) {
    std::vector<TextLine> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t feed = utf8.find('\n', pos);
        std::string_view paragraph = utf8.substr(pos, feed == std::string_view::npos ? std::string_view::npos : feed - pos);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // Handled here because ParagraphBreaker emits nothing for zero glyphs, and a blank line
        // would vanish.
        if (paragraph.empty()) {
            lines.push_back({});
        } else if (maxWidthPixels <= 0) {
            // Unwrapped lines are not trimmed: their trailing spaces stay in the text and count in
            // the width.
            lines.push_back({std::string(paragraph), measure(paragraph)});
        } else {
            ParagraphBreaker(paragraph, maxWidthPixels, measure, lines).Run();
        }
        if (feed == std::string_view::npos) break;
        pos = feed + 1;
    }
    return lines;
}

}  // namespace engine
