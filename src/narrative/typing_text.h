#pragma once
// The arithmetic of the typewriter effect shared by the story viewer and the simple line typer.
// Lines are counted in UTF-16 code units, the unit the game's story timing was designed in: a
// Japanese character is one unit, a character outside the basic plane (an emoji) two.
#include <string>
#include <string_view>

namespace kuroha {

// Length of UTF-8 text in UTF-16 code units; a malformed byte counts as one unit.
int Utf16Length(std::string_view utf8);

// The longest prefix of whole characters whose UTF-16 length is at most units (a view into utf8).
// A cut that would split a pair of units stops before that character.
std::string_view Utf16Prefix(std::string_view utf8, int units);

// How many units of a line of lengthUnits are visible after elapsedSeconds of a typing time of
// typingSeconds: the elapsed share clamped to 0..1 times the length, rounded toward zero. A typing
// time of 0 or less counts as over (an empty line then stays at 0 for ever).
int TypedUnitCount(int lengthUnits, double elapsedSeconds, float typingSeconds);

}  // namespace kuroha
