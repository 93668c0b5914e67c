#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is 10 pixels wide, so widths in the cases read as character counts.
int MeasureTenPerChar(std::string_view text) {
    int count = 0;
    // The step is the length the decoder reports, so the loop ends only if that is at least 1,
    // even for invalid bytes.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        DecodeUtf8At(text, i, length);
        i += length;
        ++count;
    }
    return count * 10;
}

// Keeps only the text of each line; widths have their own test. A width of 0 turns wrapping off,
// leaving line feeds as the only breaks.
std::vector<std::string> Lines(std::string_view text, int width) {
    std::vector<std::string> out;
    for (const TextLine& line : BreakTextLines(text, width, MeasureTenPerChar)) out.push_back(line.text);
    return out;
}

TEST(TextLayout, BreaksLinesByTheRulesOfEachScript) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: The “sky” is 9 characters, 90 pixels. In あいう。えお three
    // characters fit, but 。 would then start the second line, so う moves down with it.
    const Case kCases[] = {
        {"short text stays on one line", "Hello", 100, {"Hello"}},
        {"line feeds always break", "a\nb\r\nc", 0, {"a", "b", "c"}},
        {"empty lines survive", "a\n\nb", 100, {"a", "", "b"}},
        {"empty text is one empty line", "", 100, {""}},
        {"English breaks at the space and drops it", "Hello world", 70, {"Hello", "world"}},
        {"several words fill each line", "one two three four", 90, {"one two", "three", "four"}},
        {"a word longer than the line breaks between letters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"Japanese breaks between any characters", "あいうえおかき", 30, {"あいう", "えおか", "き"}},
        {"closing marks never start a line", "あいう。えお", 30, {"あい", "う。え", "お"}},
        {"opening brackets never end a line", "あい「うえ」", 30, {"あい", "「う", "え」"}},
        {"small kana stay with the previous character", "きゃきゃきゃ", 30, {"きゃ", "きゃ", "きゃ"}},
        {"mixed text breaks at kana and at spaces", "Tapで開く", 30, {"Tap", "で開く"}},
        {"no wrapping without a width", "Hello world", 0, {"Hello world"}},
        {"an English sentence breaks only at its spaces", "...Where am I? I can't move.", 90,
         {"...Where", "am I? I", "can't", "move."}},
        {"curly quotes stay with their word", "The “sky” is a ceiling", 90, {"The “sky”", "is a", "ceiling"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, LineWidthsAreMeasuredWithoutTrailingSpaces) {
    // With its space "ab " would measure 30, but the reported width is 20, which covers the
    // visible letters alone.
    std::vector<TextLine> lines = BreakTextLines("ab cd", 30, MeasureTenPerChar);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].widthPixels, 20);
    EXPECT_EQ(lines[1].widthPixels, 20);
}

TEST(TextLayout, InvalidBytesAreKeptAsCharacters) {
    // A stray continuation byte and a cut-off sequence must neither vanish nor loop forever.
    std::vector<std::string> lines = Lines("a\x80" "b\xE3\x81", 20);
    // The text has no spaces or line feeds that breaking could drop, so joining the lines must
    // give back exactly the input bytes.
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, "a\x80" "b\xE3\x81");
}

TEST(TextLayout, DecodesUtf8AndRejectsOverlongForms) {
    struct Case {
        const char* name;
        std::string bytes;
        char32_t code;
        std::size_t length;
    };
    // The kana case combines 3, 1 and 2 as 0x3000 + 0x40 + 0x02 = 0x3042. Rejected forms give
    // U+FFFD with length 1, so a caller resumes at the very next byte.
    const Case kCases[] = {
        {"ASCII", "A", U'A', 1},
        {"two bytes", "\xC3\xA9", 0xE9, 2},
        {"kana", "\xE3\x81\x82", 0x3042, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"overlong slash", "\xE0\x80\xAF", 0xFFFD, 1},
        {"surrogate", "\xED\xA0\x80", 0xFFFD, 1},
        {"cut off", "\xE3\x81", 0xFFFD, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts at 0, a length no case expects, so the decoder has to set it itself.
        std::size_t length = 0;
        EXPECT_EQ(DecodeUtf8At(c.bytes, 0, length), c.code);
        EXPECT_EQ(length, c.length);
    }
}

}  // namespace
}  // namespace engine
