#pragma once
// The room rules: when a room object that appears and vanishes with the story is shown, as rows
// of the content table "roomrules" (content/tables/roomrules.tsv): the object, the views it
// shows in, optionally the spot that tells two pictures of one object apart, and a condition
// over the progress flags.
//
// The conditions are written in a small language: a flag's name is true when the flag is set;
// "!" negates, "&" is and, "|" is or, parentheses group; "!" binds tightest, then "&", then "|".
// Blanks between the parts are allowed. E.g. "ke018 & !gimmick008 & (ke019A | ke019B)".
// Evaluation stops as soon as the answer is known, so only the flags it needs are read.
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuroha {

class FlagCondition {
public:
    // The condition of text, or nothing with fault set to what is wrong and where
    // ("at character N: ...", counted from 1).
    static std::optional<FlagCondition> Parse(std::string_view text, std::string& fault);

    bool Evaluate(const std::function<bool(const std::string& key)>& flag) const;
    // Every flag name the condition holds, in the order written.
    std::vector<std::string> FlagNames() const;

private:
    struct Node {
        enum class Kind { Flag, Not, And, Or } kind = Kind::Flag;
        std::string name;  // Flag
        int left = -1;     // Not, And, Or
        int right = -1;    // And, Or
    };
    bool EvaluateNode(int node, const std::function<bool(const std::string& key)>& flag) const;

    std::vector<Node> nodes_;
    int root_ = -1;
    friend class FlagConditionParser;
};

struct RoomRule {
    std::string objectId;            // bare id, no title prefix
    std::vector<std::string> views;  // the views (rooms, close-ups) it shows in
    std::string spot;                // empty: any spot
    FlagCondition visibleWhen;
};

// The loaded "roomrules" table; rows are tried in table order.
class RoomRules {
public:
    static constexpr std::string_view kAssetName = "roomrules";
    static constexpr std::string_view kColumnNames[] = {"objectId", "views", "spot", "visibleWhen"};
    static constexpr std::size_t kColumns = std::size(kColumnNames);
    static inline std::vector<RoomRule> rules;

    static void InitProcess(std::string_view titleId,
                            const std::function<std::optional<std::string>(std::string_view)>& source);
    // Replaces the rules by the rows of text; a malformed row is refused with a log line naming
    // the table and the row, and the others are kept.
    static void Load(const std::string& text);
    // The fault of one row's cells ("column 4 (visibleWhen): ..."), or nothing when the game
    // reads it.
    static std::optional<std::string> CheckRow(const std::vector<std::string_view>& cells);
};

}  // namespace kuroha
