#pragma once
// The items that the handlers with rules of their own take or hand out (the mirrors, the graves'
// switch, the stepladder, the cup and the hook, the scraper's combination, two puzzles): one name
// per item, used by those handlers and listed for the tools that must know which items code moves
// (the content check, the solver). Items that a row of the keyevents table uses are in the table.
#include <string_view>
#include <vector>

namespace kuroha::code_items {

inline constexpr const char* kSquareMirror = "item019";  // ke019 mounts it
inline constexpr const char* kRoundMirror = "item018";   // ke020 mounts it
inline constexpr const char* kMemorialTag = "item025";   // spent by the graves' switch (ke033)
inline constexpr const char* kStepladder = "item036";    // put down and taken back (ke043 ... ke048)
inline constexpr const char* kCup = "item027";           // ke028 takes the empty cup ...
inline constexpr const char* kSap = "item028";           // ... and hands it back filled
inline constexpr const char* kLantern = "item021";       // hung on the hook and taken back (ke034)
inline constexpr const char* kBoneKey = "item015";       // goes when the scraper (item016) is made
inline constexpr const char* kScraper = "item016";
inline constexpr const char* kSketchMemo = "item031";    // gimmick013 keeps it
inline constexpr const char* kVotiveTablet = "item039";  // gimmick016 keeps it

// The items code takes from the list, in item order.
inline std::vector<std::string_view> ItemsTakenByCode() {
    return {kBoneKey, kRoundMirror, kSquareMirror, kLantern, kMemorialTag, kCup, kSketchMemo, kStepladder, kVotiveTablet};
}
// The items code hands out that no spot, combination or take-apart gives.
inline std::vector<std::string_view> ItemsGivenByCode() { return {kSap}; }

// The puzzles that keep what they are given: solved, each takes its item from the list.
struct PuzzleKeeps {
    std::string_view gimmickId;
    std::string_view itemId;
};
inline constexpr PuzzleKeeps kPuzzlesKeep[] = {{"gimmick013", kSketchMemo}, {"gimmick016", kVotiveTablet}};

// The item the puzzle takes when it is solved; empty for the others.
inline std::string_view ItemKeptByPuzzle(std::string_view gimmickId) {
    for (const PuzzleKeeps& keeps : kPuzzlesKeep) {
        if (keeps.gimmickId == gimmickId) return keeps.itemId;
    }
    return {};
}

}  // namespace kuroha::code_items
