// Reads the "touchrules" table.
#include "data/touch_rule_table.h"

#include "data/table_reader.h"
#include "platform/log.h"

namespace kuroha {
namespace {

using Cells = std::vector<std::string_view>;

// Plain ASCII ranges, so the result does not depend on the locale. The empty name fails, which
// makes a list such as "a,,b" refuse its row.
bool IsFlagName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool nameChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!nameChar) return false;
    }
    return true;
}

// Capitals and underscores only: "LOOK_SPARE" passes, while "Look" and "LOOK2" do not.
bool IsTypeName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
    }
    return true;
}

// Takes the index from 0 and shows it from 1: index 3 gives "column 4 (requiredFlags): ".
std::string Column(std::size_t index) {
    return "column " + std::to_string(index + 1) + " (" + std::string(TouchRules::kColumnNames[index]) + "): ";
}

// "*" is any; stored as the empty word.
std::string AnyOrWord(std::string_view cell) { return cell == TouchRules::kAny ? std::string() : std::string(cell); }

// Needs at least kColumns cells, since it indexes them unchecked; both callers see to that. The
// rule is built locally and appended only at the end, so a refused row leaves the list untouched.
std::optional<std::string> ReadRule(const Cells& cells, std::vector<TouchRule>& into) {
    TouchRule rule;
    if (cells[0].empty()) return Column(0) + "the room is empty";
    rule.roomId = cells[0];
    if (cells[1] != TouchRules::kAny && !IsTypeName(cells[1]))
        return Column(1) + TableReader::QuoteCell(cells[1]) + " is no event type (write it as the layouts do, or \"*\")";
    rule.eventType = AnyOrWord(cells[1]);
    if (cells[2].empty()) return Column(2) + "the event is empty (write \"*\" for any)";
    rule.eventId = AnyOrWord(cells[2]);
    // An empty cell gives a null list, so requiredFlags stays empty and the row waits for nothing.
    if (IdList flags = TableReader::ParseIdList(cells[3])) {
        for (const std::string& flag : *flags) {
            if (!IsFlagName(flag)) return Column(3) + TableReader::QuoteCell(cells[3]) + " holds " + TableReader::QuoteCell(flag) + ", no flag name";
            rule.requiredFlags.push_back(flag);
        }
    }
    const std::string_view refusal = cells[4];
    const std::string_view passedWith = cells[5];
    if (rule.requiredFlags.empty()) {
        // A row that waits for nothing answers its event: it has nothing to refuse or pass over.
        if (!refusal.empty()) return Column(4) + "a row that requires no flag refuses nothing; leave it empty";
        if (!passedWith.empty()) return Column(5) + "a row that requires no flag passes nothing over; leave it empty";
    } else if (refusal.empty()) {
        return Column(4) + "the refusal is empty (a line to show, or \"silent\")";
    }
    // A silent rule keeps its refusal text empty, so the word "silent" is never stored as a line
    // to show.
    rule.silent = refusal == TouchRules::kSilent;
    if (!rule.silent) rule.refusal = refusal;
    rule.passedWith = passedWith;
    into.push_back(std::move(rule));
    return std::nullopt;
}

// The empty rule word is the stored form of "*" and matches any word.
bool Names(std::string_view ruleWord, std::string_view word) { return ruleWord.empty() || ruleWord == word; }

}  // namespace

void TouchRules::InitProcess(std::string_view, const std::function<std::optional<std::string>(std::string_view)>& source) {
    std::optional<std::string> text = source ? source(kAssetName) : std::nullopt;
    if (!text) engine::Log::Info("ContentTables: [touchrules] text asset missing; table left empty");
    // A missing table still goes through Load with empty text, which clears rules from an earlier
    // load.
    Load(text ? *text : std::string());
}

void TouchRules::Load(const std::string& text) {
    // ReadRule only appends, so without this a second load would add to the old rules. Pointers
    // that Find returned end here.
    rules.clear();
    TableReader::ReadRows(kAssetName, text, kColumns, [](const Cells& cells) { return ReadRule(cells, rules); });
}

std::optional<std::string> TouchRules::CheckRow(const Cells& cells) {
    if (cells.size() < kColumns) {
        return std::to_string(cells.size()) + " cell(s), the table reads " + std::to_string(kColumns);
    }
    // Takes the parsed rule and is dropped, so checking a row never changes the loaded table.
    // Cells beyond the sixth are ignored.
    std::vector<TouchRule> scratch;
    return ReadRule(cells, scratch);
}

// The room must match exactly, as "*" has no special meaning there. With a row for LOOK_SPARE
// above a row for "*" in the same room, a LOOK_SPARE event gets the first and other types the
// second; in reverse order the "*" row would take both.
const TouchRule* TouchRules::Find(std::string_view roomId, std::string_view eventType, std::string_view eventId) {
    for (const TouchRule& rule : rules) {
        if (rule.roomId == roomId && Names(rule.eventType, eventType) && Names(rule.eventId, eventId)) return &rule;
    }
    return nullptr;
}

}  // namespace kuroha
