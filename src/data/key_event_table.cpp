// Reads the "keyevents" table into key-event rows. Every cell is checked before a row is kept: a
// word that names no step, use, object check or refusal, a delay that is no number, a step that
// lacks its argument: the row is refused with a log line, the others are read on.
#include "data/key_event_table.h"

#include <algorithm>
#include <array>
#include <locale>
#include <deque>
#include <sstream>
#include <utility>

#include "data/table_reader.h"
#include "platform/log.h"

namespace kuroha::key_events {
namespace {

using Cells = std::vector<std::string_view>;

// Column numbers (from 0) of the table.
enum Column : std::size_t {
    // The order is the order of the cells in a row; the same numbers index kKeyEventColumnNames
    // for messages.
    kId, kItem, kUse, kObject, kObjectCheck, kNeedFlags, kSound, kMessageJP, kMessageEN, kSets, kGroup,
    kGroupFlag, kSteps, kRefusal, kRefusalTextJP, kRefusalTextEN, kRefusalWhenItem, kRefusalItemTextJP,
    kRefusalItemTextEN, kRefusalSound,
};
// A column added to the enum but not to kKeyEventColumns, or the other way round, stops the build
// here.
static_assert(kRefusalSound + 1 == kKeyEventColumns);

// One allowed cell text and the value it stands for; Choose searches arrays of these.
template <typename Value>
struct Word {
    std::string_view word;
    Value value;
};

// The empty word is an entry of its own, so a blank cell is a valid choice here.
constexpr Word<Use> kUses[] = {{"", Use::None}, {"now", Use::Now}, {"withGroup", Use::WithGroup}};
constexpr Word<ObjectCheck> kObjectChecks[] = {
    {"", ObjectCheck::None}, {"requirement", ObjectCheck::Requirement}, {"first", ObjectCheck::First}};
// There is no empty word in this list, so a blank refusal cell refuses the row.
constexpr Word<RefusalKind> kRefusals[] = {
    {"silent", RefusalKind::Silent},
    {"description", RefusalKind::Description},
    {"text", RefusalKind::Text},
    {"itemTextElseText", RefusalKind::ItemTextElseText},
    {"anyItemTextElseDescription", RefusalKind::AnyItemTextElseDescription},
};
// Steps and whether they take an argument (the sound's name, the close-up a door closes).
struct StepWord {
    // ReadStep matches this exactly, upper and lower case included.
    std::string_view word;
    Step step;
    bool takesArg = false;
};
constexpr StepWord kStepWords[] = {
    {"sound", Step::Sound, true},
    {"fadeOutObject", Step::FadeOutObject},
    {"fadeOutLinked1", Step::FadeOutLinked1},
    {"fadeOutLinked2", Step::FadeOutLinked2},
    {"fadeOutLinked3", Step::FadeOutLinked3},
    {"fadeOutBehind", Step::FadeOutBehind},
    {"fadeOutBehindOrFetter", Step::FadeOutBehindOrFetter},
    {"fadeInLinked1", Step::FadeInLinked1},
    {"alpha0Object", Step::Alpha0Object},
    {"alpha1Object", Step::Alpha1Object},
    {"alpha0Behind", Step::Alpha0Behind},
    {"alpha1Linked1", Step::Alpha1Linked1},
    {"hideObject", Step::HideObject},
    {"placeKey", Step::PlaceKey},
    {"placeKeyBehind", Step::PlaceKeyBehind},
    {"refresh", Step::Refresh},
    {"closeDoor", Step::CloseDoor, true},
};

// Where a row's strings and lists live; deques keep every element in place as more are added.
struct Store {
    // A short string may hold its characters inside the string object itself, so the views in the
    // rows stay valid only because these objects never move.
    std::deque<std::string> strings;
    std::deque<std::vector<std::string_view>> idLists;
    std::deque<std::vector<FlagWrite>> flagLists;
    std::deque<std::vector<TimedStep>> stepLists;
    // Rows may move while the table is being filled, so pointers to them are of use only once
    // loading is done.
    std::vector<KeyEventRow> rows;
};

// The one table of the process, built at the first call. Load refills it, and FindRow and Rows
// read from it.
Store& Loaded() {
    static Store store;
    return store;
}

// Drops spaces only; a tab stays part of the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Pieces between commas, blanks around them dropped; an empty cell gives none.
std::vector<std::string_view> CommaPieces(std::string_view cell) {
    std::vector<std::string_view> pieces;
    if (Trim(cell).empty()) return pieces;
    // An empty piece is kept for the caller to judge: "a, b" gives "a" and "b", but "a,,b" gives
    // an empty piece in the middle and "a," one at the end.
    while (true) {
        const std::size_t comma = cell.find(',');
        pieces.push_back(Trim(cell.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        cell.remove_prefix(comma + 1);
    }
    return pieces;
}

// Digits with at most one decimal point ("0.5", "2", ".5"), read in the C locale as the nearest
// float, so "1.3" is the 1.3f the game has always waited.
std::optional<float> Seconds(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." or an empty text passes the loop above but holds no number.
    if (!digit) return std::nullopt;
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, which may expect a decimal comma and would then stop
    // reading "1.3" after the 1.
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // Digits alone can still fail: a number too large for a float sets the fail bit.
    if (in.fail()) return std::nullopt;
    return value;
}

// People count columns from 1, so kId is reported as column 1.
std::string Place(Column column) {
    return "column " + std::to_string(column + 1) + " (" + std::string(kKeyEventColumnNames[column]) + ")";
}

// Turns the cells of one row into a KeyEventRow. Kept texts are copied into the store, so the row
// does not depend on the cells afterwards, but it lives no longer than the store. Each reader
// handles one row, because row_ and fault_ are not reset.
class RowReader {
public:
    RowReader(const Cells& cells, Store& store) : cells_(cells), store_(store) {}

    // Returns nothing on success, else the reason for refusal. Strings and lists kept before a
    // fault stay in the store unused until it is reset.
    std::optional<std::string> Read() {
        row_.id = Keep(kId);
        if (row_.id.empty()) return Place(kId) + ": the id is empty";
        row_.item = Keep(kItem);
        row_.objectId = Keep(kObject);
        row_.sound = Keep(kSound);
        row_.message = {Keep(kMessageJP), Keep(kMessageEN)};
        row_.groupFlag = Keep(kGroupFlag);
        // Evaluation stops at the first cell that fails, so fault_ describes that one.
        if (!Choose(kUse, kUses, row_.use) || !Choose(kObjectCheck, kObjectChecks, row_.objectCheck) ||
            !Choose(kRefusal, kRefusals, row_.refusal.kind)) {
            return fault_;
        }
        if (row_.use != Use::None && row_.item.empty()) return Place(kUse) + ": an item use needs an itemId";
        if (row_.objectCheck != ObjectCheck::None && row_.objectId.empty())
            return Place(kObjectCheck) + ": an object check needs an objectId";
        row_.needFlags = IdList(kNeedFlags);
        row_.group = IdList(kGroup);
        // The group list has to be read before this check.
        if (row_.use == Use::WithGroup && row_.group.empty()) return Place(kGroup) + ": withGroup needs its group";
        if (!ReadSets() || !ReadSteps()) return fault_;
        row_.refusal.text = {Keep(kRefusalTextJP), Keep(kRefusalTextEN)};
        row_.refusal.whenItem = Keep(kRefusalWhenItem);
        row_.refusal.itemText = {Keep(kRefusalItemTextJP), Keep(kRefusalItemTextEN)};
        row_.refusal.sound = Keep(kRefusalSound);
        // This comes last, so a row with a fault in any column is never added in part.
        store_.rows.push_back(row_);
        return std::nullopt;
    }

private:
    // Copies the text into the store and returns a view of the copy; empty text takes up no
    // element.
    std::string_view Keep(std::string_view text) { return text.empty() ? std::string_view() : store_.strings.emplace_back(text); }
    std::string_view Keep(Column column) { return Keep(cells_[column]); }

    // Compares the whole cell with each word; on no match, out is left alone and fault_ is set.
    template <typename Value, std::size_t N>
    bool Choose(Column column, const Word<Value> (&words)[N], Value& out) {
        for (const Word<Value>& word : words) {
            if (word.word == cells_[column]) {
                out = word.value;
                return true;
            }
        }
        // The message lists the choices, so for the use column it ends in "is none of (empty) now
        // withGroup".
        fault_ = Place(column) + ": " + TableReader::QuoteCell(cells_[column]) + " is none of";
        for (const Word<Value>& word : words) fault_ += word.word.empty() ? " (empty)" : " " + std::string(word.word);
        return false;
    }

    std::span<const std::string_view> IdList(Column column) {
        // Each call opens a new list. The returned span stays valid because the deque does not
        // move the vector and nothing is added to it after the return.
        std::vector<std::string_view>& list = store_.idLists.emplace_back();
        for (std::string_view piece : CommaPieces(cells_[column])) list.push_back(Keep(piece));
        return list;
    }

    // "flag" sets a flag, "!flag" clears it.
    bool ReadSets() {
        std::vector<FlagWrite>& list = store_.flagLists.emplace_back();
        for (std::string_view piece : CommaPieces(cells_[kSets])) {
            // "ke001, !ke002" gives a write of true for ke001 and one of false for ke002.
            const bool clear = !piece.empty() && piece.front() == '!';
            if (clear) piece.remove_prefix(1);
            // Catches a lone "!" as well as the gap in "a,,b".
            if (piece.empty()) {
                fault_ = Place(kSets) + ": an empty flag name";
                return false;
            }
            list.push_back({Keep(piece), !clear});
        }
        // The span is taken only when the list is complete, since adding to the vector could move
        // its elements.
        row_.sets = list;
        return true;
    }

    // "[<seconds>s ]<step>[ <argument>]", e.g. "0.5s sound se_horror".
    bool ReadSteps() {
        std::vector<TimedStep>& list = store_.stepLists.emplace_back();
        for (std::string_view piece : CommaPieces(cells_[kSteps])) {
            std::optional<TimedStep> step = ReadStep(piece);
            if (!step) {
                // The fault_ on the right is the reason ReadStep left; it is wrapped with the
                // column and the piece.
                fault_ = Place(kSteps) + ": " + TableReader::QuoteCell(piece) + ": " + fault_;
                return false;
            }
            list.push_back(*step);
        }
        row_.steps = list;
        return true;
    }

    // Splits the piece into words, then reads an optional delay, the step's name and its argument
    // in that order. On failure it leaves a bare reason in fault_, to which ReadSteps adds the
    // place.
    std::optional<TimedStep> ReadStep(std::string_view piece) {
        std::vector<std::string_view> words;
        for (std::size_t at = 0; at < piece.size();) {
            // Without a further space, find gives npos, which min turns into the end of the piece.
            // Runs of spaces yield empty words, which the next line skips.
            const std::size_t space = std::min(piece.find(' ', at), piece.size());
            if (space > at) words.push_back(piece.substr(at, space - at));
            at = space + 1;
        }
        TimedStep step{};
        std::size_t next = 0;
        // A first word is a delay when it starts with a digit or point and ends in "s". No step
        // name starts that way, so "sound" is not mistaken for one, while "0.5" without the "s" is
        // looked up as a step and refused.
        if (!words.empty() && words[0].size() > 1 && words[0].back() == 's' &&
            (words[0].front() == '.' || (words[0].front() >= '0' && words[0].front() <= '9'))) {
            const std::optional<float> seconds = Seconds(words[0].substr(0, words[0].size() - 1));
            if (!seconds) {
                fault_ = "the delay is no number of seconds";
                return std::nullopt;
            }
            step.delay = *seconds;
            next = 1;
        }
        // Reached by an empty piece and by a delay standing alone, such as "0.5s".
        if (next >= words.size()) {
            fault_ = "no step named";
            return std::nullopt;
        }
        const auto* known = std::find_if(std::begin(kStepWords), std::end(kStepWords),
                                         [&](const StepWord& w) { return w.word == words[next]; });
        if (known == std::end(kStepWords)) {
            fault_ = "no step is called " + TableReader::QuoteCell(words[next]);
            return std::nullopt;
        }
        step.step = known->step;
        // "0.5s sound se_horror" has three words and next is 1, which leaves one argument.
        const std::size_t args = words.size() - next - 1;
        if (args != (known->takesArg ? 1u : 0u)) {
            fault_ = std::string(known->word) + (known->takesArg ? " takes one argument" : " takes no argument");
            return std::nullopt;
        }
        if (known->takesArg) step.arg = Keep(words[next + 1]);
        return step;
    }

    const Cells& cells_;
    Store& store_;
    KeyEventRow row_{};
    // Holds a reason only after a helper has reported failure.
    std::string fault_;
};

}  // namespace

// Searches the rows one by one and returns null for an unknown id. The pointer goes stale at the
// next Load, which empties the store.
const KeyEventRow* FindRow(std::string_view id) {
    const std::vector<KeyEventRow>& rows = Loaded().rows;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const KeyEventRow& r) { return r.id == id; });
    return row == rows.end() ? nullptr : &*row;
}

// The span has the same lifetime as FindRow's pointer: until the next Load.
std::span<const KeyEventRow> Rows() { return Loaded().rows; }

}  // namespace kuroha::key_events

namespace kuroha {

// An unset source and a source that returns nothing are treated alike: a log line, then a load of
// empty text, which still discards the rows of an earlier load.
void KeyEventRows::InitProcess(std::string_view, const std::function<std::optional<std::string>(std::string_view)>& source) {
    std::optional<std::string> text = source ? source(kAssetName) : std::nullopt;
    if (!text) engine::Log::Info("ContentTables: [keyevents] text asset missing; table left empty");
    Load(text ? *text : std::string());
}

void KeyEventRows::Load(const std::string& text) {
    key_events::Store& store = key_events::Loaded();
    // Ends the life of every row, view and span handed out from the earlier table.
    store = {};
    std::vector<std::string_view> seen;
    TableReader::ReadRows(kAssetName, text, key_events::kKeyEventColumns, [&](const std::vector<std::string_view>& cells) {
        // Tested before the row is read, so a duplicate puts nothing in the store.
        if (std::find(seen.begin(), seen.end(), cells[0]) != seen.end()) {
            return std::optional<std::string>("the key event " + TableReader::QuoteCell(cells[0]) +
                                              " has a row already (the first counts)");
        }
        auto fault = key_events::RowReader(cells, store).Read();
        // Only accepted ids are remembered, so a refused row does not block a later, correct row
        // with the same id.
        if (!fault) seen.push_back(cells[0]);
        return fault;
    });
}

// Runs the checks of Load on a single row without touching the loaded table. Repeated ids are not
// noticed, as there are no other rows to compare with.
std::optional<std::string> KeyEventRows::CheckRow(const std::vector<std::string_view>& cells) {
    // RowReader indexes the cells without a bounds check, so a short row must be turned away
    // first; surplus cells are ignored.
    if (cells.size() < key_events::kKeyEventColumns) {
        return std::to_string(cells.size()) + " cell(s), the table reads " + std::to_string(key_events::kKeyEventColumns);
    }
    // Takes what the reader keeps and is dropped on return; the message is a string of its own and
    // does not point into it.
    key_events::Store scratch;
    return key_events::RowReader(cells, scratch).Read();
}

}  // namespace kuroha
