#pragma once
// The fixed Japanese lines the game can show: every line written into the program itself (not
// read from a table) that reaches the message line, a dialog or the message log. The program
// shows them in Japanese to a Japanese player and looks their English up in the text package's
// "texts" table for everyone else; the content build refuses a "texts" table that leaves one of
// these lines without its English row. A new fixed line goes here as well as where it is used (a
// unit test reads src/ and fails on a Japanese literal this list does not hold).
#include <span>
#include <string_view>

namespace kuroha {

// Every fixed line, each once, exactly as the code writes it.
std::span<const std::string_view> FixedLines();

// True when the line is one of FixedLines().
bool IsFixedLine(std::string_view line);

// True when the text holds kana or kanji (hiragana, katakana, half-width katakana, CJK
// ideographs); Japanese punctuation alone ("……。", "「」") is not Japanese script.
bool HoldsJapaneseScript(std::string_view utf8);

}  // namespace kuroha
