#pragma once
// Checks a content table's text against the rules the game reads it by: rows end in LF (the
// piece after the last LF is never read), no CR, at least as many tab-separated cells as the
// table reads, whole numbers where the game parses numbers, a "Y"-or-empty sub-room flag, ids
// present and, where the game looks rows up by id, given once; room links name rooms of the same
// table. The game trusts its tables, so every mistake is caught here instead.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kuroha::packer {

// True for the asset names the game reads as tables: "rooms", "items", "objects", "gimmicks",
// "hints", "spares", "stories", "texts", "keyevents", "roomrules", "storyitems", "touchrules"
// (content package) and "tutorial" (the built-in "Text/tutorial", laid out like "stories").
bool IsTableName(std::string_view assetName);
// The names above, in the order the game loads them, for messages.
std::vector<std::string> TableNames();

// Nothing when the text is a good table of that name; otherwise "<place>: <what>" of the first
// fault, the place being "row N" or "row N, column C (field)" (both counted from 1).
// The English cells (storyDescriptionEN, textEN) must be there and hold no Japanese script, and
// "texts" must give a row to every fixed line of the program (scene/fixed_lines.h).
std::optional<std::string> CheckTable(std::string_view assetName, std::string_view text);
// The same with the fixed lines "texts" must cover given (small fixtures in tests).
std::optional<std::string> CheckTable(std::string_view assetName, std::string_view text,
                                      std::span<const std::string_view> fixedLines);

}  // namespace kuroha::packer
