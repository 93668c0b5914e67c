#pragma once
// The rooms' touch rules: which spots answer only once the story has reached them, as rows of the
// content table "touchrules" (content/tables/touchrules.tsv). A row names a room, an event (its
// type as the layouts write it and its id, either "*" for any) and the flags the event waits for;
// when one is unset the touch is refused with the row's line, or "silent"ly: nothing is shown and
// the spot is not offered at all. A row that waits for nothing lets its event through, so it
// stands as the exception before a row that takes the whole room. A row may name the item that
// switches its spot on: with that item selected the touch goes on to the spot under it.
// Rows are tried in table order; the first that names the event decides.
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuroha {

struct TouchRule {
    std::string roomId;
    std::string eventType;  // the layouts' name ("LOOK_SPARE"); empty: any type
    std::string eventId;    // empty: any event
    std::vector<std::string> requiredFlags;  // all must be set; empty: the event is answered
    bool silent = false;                     // refused without a word, and not offered
    std::string refusal;                     // the Japanese line shown on refusal (not silent)
    std::string passedWith;                  // with this item selected the touch goes on
};

// The loaded "touchrules" table.
class TouchRules {
public:
    static constexpr std::string_view kAssetName = "touchrules";
    static constexpr std::string_view kColumnNames[] = {"roomId", "eventType", "eventId", "requiredFlags", "refusal",
                                                        "passedWith"};
    static constexpr std::size_t kColumns = std::size(kColumnNames);
    static constexpr std::string_view kAny = "*";
    static constexpr std::string_view kSilent = "silent";
    static inline std::vector<TouchRule> rules;

    static void InitProcess(std::string_view titleId,
                            const std::function<std::optional<std::string>(std::string_view)>& source);
    // Replaces the rules by the rows of text; a malformed row is refused with a log line naming
    // the table, the row and the column, and the others are kept.
    static void Load(const std::string& text);
    // The fault of one row's cells ("column 4 (requiredFlags): ..."), or nothing when the game
    // reads it. The type is only checked for its form here: the packer knows the layouts' names.
    static std::optional<std::string> CheckRow(const std::vector<std::string_view>& cells);

    // The first rule naming this event of this room, or null; borrowed until the next load.
    static const TouchRule* Find(std::string_view roomId, std::string_view eventType, std::string_view eventId);
};

}  // namespace kuroha
