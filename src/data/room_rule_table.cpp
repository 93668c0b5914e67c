// Reads the "roomrules" table and its flag conditions (a recursive-descent parser: or-terms of
// and-terms of negated names or parenthesised conditions).
#include "data/room_rule_table.h"

#include "data/table_reader.h"
#include "platform/log.h"

namespace kuroha {

// Turns a condition's text into a flat list of nodes whose children are indices into that same
// list, and answers it later by walking down from the root index. The parser writes straight into
// the condition it is given, and Parse discards that condition when there is a fault. A table row
// becomes a RoomRule only once its cells and its condition have passed. Load gathers these in the
// shared rules, while CheckRow puts a row through the same reading and throws the result away.
class FlagConditionParser {
public:
    FlagConditionParser(std::string_view text, FlagCondition& out) : text_(text), out_(out) {}

    bool Run(std::string& fault) {
        out_.root_ = Or();
        Skip();
        // Or() stops at the first character it cannot use, so text left over is a fault: "a b"
        // ends with at_ at 2 and reports "at character 3".
        if (fault_.empty() && at_ < text_.size()) Fail("\"" + std::string(1, text_[at_]) + "\" is not understood here");
        if (fault_.empty() && out_.root_ < 0) Fail("the condition is empty");
        fault = fault_;
        return fault_.empty();
    }

private:
    using Node = FlagCondition::Node;

    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    void Skip() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool Take(char c) {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Keeps the first fault only, since callers further up may stop at a later place. The -1 it
    // returns is the "no node" index that makes Or, And and Unary give up.
    int Fail(std::string what) {
        if (fault_.empty()) fault_ = "at character " + std::to_string(at_ + 1) + ": " + what;
        return -1;
    }
    int Add(Node node) {
        out_.nodes_.push_back(std::move(node));
        return static_cast<int>(out_.nodes_.size()) - 1;
    }
    // Each level calls the next tighter one first, which gives "&" its precedence: "a | b & c"
    // adds a, b, c as nodes 0 to 2, And(1, 2) as 3 and Or(0, 3) as 4, the root. Children therefore
    // always have lower indices than their parent.
    int Or() {
        int left = And();
        while (left >= 0 && Take('|')) {
            const int right = And();
            if (right < 0) return -1;
            left = Add({Node::Kind::Or, {}, left, right});
        }
        return left;
    }
    int And() {
        int left = Unary();
        while (left >= 0 && Take('&')) {
            const int right = Unary();
            if (right < 0) return -1;
            left = Add({Node::Kind::And, {}, left, right});
        }
        return left;
    }
    int Unary() {
        // Bounds the recursion: each "!" or "(" costs one level, so a name can stand inside at
        // most 63 of them. The fault paths need not restore depth_, because a fault ends the whole
        // parse.
        if (++depth_ > 64) return Fail("the condition nests too deep");
        int node = -1;
        if (Take('!')) {
            const int inner = Unary();
            node = inner < 0 ? -1 : Add({Node::Kind::Not, {}, inner, -1});
        } else if (Take('(')) {
            node = Or();
            if (node >= 0 && !Take(')')) node = Fail("a \")\" is missing");
        } else {
            Skip();
            const std::size_t start = at_;
            while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
            node = at_ > start ? Add({Node::Kind::Flag, std::string(text_.substr(start, at_ - start))})
                               : Fail(at_ < text_.size() ? "a flag name is expected" : "the condition ends early");
        }
        --depth_;
        return node;
    }

    std::string_view text_;
    FlagCondition& out_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string fault_;
};

std::optional<FlagCondition> FlagCondition::Parse(std::string_view text, std::string& fault) {
    FlagCondition condition;
    if (!FlagConditionParser(text, condition).Run(fault)) return std::nullopt;
    return condition;
}

// The && and || of C++ give the early stop: the right node is not visited when the left one
// decides.
bool FlagCondition::EvaluateNode(int node, const std::function<bool(const std::string& key)>& flag) const {
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    switch (n.kind) {
        case Node::Kind::Flag: return flag(n.name);
        case Node::Kind::Not: return !EvaluateNode(n.left, flag);
        case Node::Kind::And: return EvaluateNode(n.left, flag) && EvaluateNode(n.right, flag);
        case Node::Kind::Or: return EvaluateNode(n.left, flag) || EvaluateNode(n.right, flag);
    }
    return false;
}

// A default-made condition has root_ -1 and is false.
bool FlagCondition::Evaluate(const std::function<bool(const std::string& key)>& flag) const {
    return root_ >= 0 && EvaluateNode(root_, flag);
}

// Flag nodes are added as their names are read, so list order is text order; a name used twice
// appears twice.
std::vector<std::string> FlagCondition::FlagNames() const {
    std::vector<std::string> names;
    for (const Node& node : nodes_) {
        if (node.kind == Node::Kind::Flag) names.push_back(node.name);
    }
    return names;
}

namespace {

// Returns the fault, or nothing on success. It indexes cells 0 to 3 unchecked, so the caller must
// pass at least kColumns cells.
std::optional<std::string> ReadRule(const std::vector<std::string_view>& cells, std::vector<RoomRule>& into) {
    RoomRule rule;
    rule.objectId = cells[0];
    if (rule.objectId.empty()) return std::string("column 1 (objectId): the object is empty");
    for (std::string_view views = cells[1]; !views.empty();) {
        const std::size_t comma = views.find(',');
        const std::string_view view = views.substr(0, comma);
        if (view.empty()) return std::string("column 2 (views): an empty view name");
        rule.views.emplace_back(view);
        views = comma == std::string_view::npos ? std::string_view() : views.substr(comma + 1);
        // The loop would end quietly after "hall,", so the empty name behind a trailing comma is
        // caught here.
        if (comma != std::string_view::npos && views.empty()) return std::string("column 2 (views): an empty view name");
    }
    if (rule.views.empty()) return std::string("column 2 (views): no view named");
    rule.spot = cells[2];
    std::string fault;
    std::optional<FlagCondition> condition = FlagCondition::Parse(cells[3], fault);
    if (!condition) return "column 4 (visibleWhen): " + TableReader::QuoteCell(cells[3]) + " " + fault;
    rule.visibleWhen = std::move(*condition);
    into.push_back(std::move(rule));
    return std::nullopt;
}

}  // namespace

void RoomRules::InitProcess(std::string_view, const std::function<std::optional<std::string>(std::string_view)>& source) {
    std::optional<std::string> text = source ? source(kAssetName) : std::nullopt;
    if (!text) engine::Log::Info("ContentTables: [roomrules] text asset missing; table left empty");
    // A missing asset loads as empty text, which still clears the rules of an earlier load.
    Load(text ? *text : std::string());
}

void RoomRules::Load(const std::string& text) {
    rules.clear();
    TableReader::ReadRows(kAssetName, text, kColumns,
                          [](const std::vector<std::string_view>& cells) { return ReadRule(cells, rules); });
}

std::optional<std::string> RoomRules::CheckRow(const std::vector<std::string_view>& cells) {
    if (cells.size() < kColumns) {
        return std::to_string(cells.size()) + " cell(s), the table reads " + std::to_string(kColumns);
    }
    std::vector<RoomRule> scratch;
    return ReadRule(cells, scratch);
}

}  // namespace kuroha
