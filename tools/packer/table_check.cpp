/*
 * Checks the text of one content table and describes the first fault by row and column. A static
 * list of layouts says what each table's columns are, which hold numbers, whether ids may repeat
 * and which reader of the game judges its rows. CheckTable finds the layout, splits the text and
 * passes each row through CheckCells, noting the first row of each id. Rules that need the whole
 * table, room links and fixed lines, run on that id map once the rows are through. Cells and ids
 * are views into the caller's text, so it must stay alive during the call.
 */
#include "packer/table_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>

#include "data/content_tables.h"
#include "data/table_reader.h"
#include "puzzles/gimmick_catalogue.h"
#include "scene/fixed_lines.h"
#include "scene/touch_event.h"

namespace kuroha::packer {
namespace {

using kuroha::FixedLines;
using kuroha::HoldsJapaneseScript;

// The number of columns is also the least number of cells a row must have; extra cells are let
// through. Column indexes count from 0 here and from 1 in messages. Each index in numberColumns
// must be below the column count, since CheckCells uses it without a further test.
struct TableLayout {
    std::string_view name;
    std::vector<std::string_view> columns;  // field names, column 0 first
    std::vector<std::size_t> numberColumns;
    bool uniqueIds = true;
    bool storyLines = false;  // column 2 is a line the story viewer types out
    // The game's own reader of a row, for tables whose cells are words of their own (key events,
    // room rules): its fault names the column.
    std::optional<std::string> (*readRow)(const std::vector<std::string_view>& cells) = nullptr;
};

std::vector<std::string_view> Names(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

// A puzzle's symbols and answer, read as the puzzle catalogue reads them for the puzzle of the id.
std::optional<std::string> CheckGimmickRow(const std::vector<std::string_view>& cells) {
    int number = 0;
    const std::string_view id = cells[0];
    // The id must be "gimmick" and exactly three characters that from_chars reads to the end:
    // "gimmick007" gives 7, while "gimmick7" is too short and "gimmick01x" stops early. Comparing
    // with GimmickId(number) afterwards refuses any other spelling that still parses to a number
    // in range.
    const bool numbered = id.size() == 10 && id.starts_with("gimmick") &&
                          std::from_chars(id.data() + 7, id.data() + 10, number).ptr == id.data() + 10;
    if (!numbered || number < 1 || number > kuroha::kGimmickCount || kuroha::GimmickId(number) != id) {
        return "column 1 (gimmickId): " + TableReader::QuoteCell(id) + " is no puzzle (gimmick001 ... gimmick016)";
    }
    kuroha::GimmickEntry entry;
    entry.number = number;
    entry.kind = kuroha::GimmickKindOf(number);
    // Cells 5 and 6 exist because CheckCells compares the cell count with the layout before it
    // calls a row reader.
    std::optional<std::string> fault = kuroha::ReadGimmickAnswer(cells[5], cells[6], entry);
    if (!fault) return std::nullopt;
    // The reader's fault starts with the field name, which is swapped for the column's place:
    // "gimmickSymbols: x" becomes "column 6 (gimmickSymbols): x". Any other start is put down to
    // the answer column. The text must contain ": ", since substr throws on a position past the
    // end.
    const bool symbols = fault->starts_with("gimmickSymbols: ");
    const std::size_t colon = fault->find(": ");
    return std::string(symbols ? "column 6 (gimmickSymbols)" : "column 7 (gimmickAnswer)") + fault->substr(colon);
}

// A touch rule as the game reads it, whose event type is one the layouts write.
std::optional<std::string> CheckTouchRuleRow(const std::vector<std::string_view>& cells) {
    // The game's own rule goes first; the event type is then looked up by name, except for the
    // wildcard kAny, which names no type.
    if (auto fault = TouchRules::CheckRow(cells)) return fault;
    if (cells[1] != TouchRules::kAny && !kuroha::EventTypeNamed(cells[1]))
        return "column 2 (eventType): " + TableReader::QuoteCell(cells[1]) + " is no event type the layouts write";
    return std::nullopt;
}

const std::vector<TableLayout>& Layouts() {
    // Built on the first call and kept for the whole run, so pointers to its entries stay valid.
    // The values after the number columns are, in order, uniqueIds, storyLines and readRow. The
    // story tables allow repeated ids because a story has a row per page. A new table needs its
    // entry here, and TableNames lists the tables in this order.
    static const std::vector<TableLayout> layouts = {
        {"stories", {"storyId", "storyPage", "storyDescriptionJP", "storyDescriptionEN"}, {1}, false, true},
        {"items",
         {"keyId", "keyIconFileName", "keyNameJP", "keyNameEN", "keyDescriptionJP", "keyDescriptionEN", "keyCount",
          "keySynthesisItemIdList", "keyMaterialItemIdList"},
         {6}},
        {"rooms", {"roomId", "leftRoomId", "backRoomId", "rightRoomId", "subRoomFlag", "roomNameJP", "roomNameEN"}, {}},
        {"spares", {"spareId", "spareDescriptionJP", "spareDescriptionEN"}, {}},
        {"gimmicks",
         {"gimmickId", "gimmickDescriptionJP", "gimmickDescriptionEN", "gimmickUnlockMessageJP", "gimmickUnlockMessageEN",
          "gimmickSymbols", "gimmickAnswer"},
         {}, true, false, &CheckGimmickRow},
        {"objects", {"objectId", "objectDescriptionJP", "objectDescriptionEN", "objectRelationalId"}, {}},
        {"hints",
         {"hintId", "hintTitleJP", "hintTitleEN", "hintDescriptionJP", "hintDescriptionEN", "hintAnswerDescriptionJP",
          "hintAnswerDescriptionEN"},
         {}},
        {"tutorial", {"storyId", "storyPage", "storyDescriptionJP", "storyDescriptionEN"}, {1}, false, true},
        {"texts", {"textJP", "textEN"}, {}},
        {"keyevents", Names(key_events::kKeyEventColumnNames), {}, true, false, &KeyEventRows::CheckRow},
        // An object may have a rule per spot, so its id comes again.
        {"roomrules", Names(RoomRules::kColumnNames), {}, false, false, &RoomRules::CheckRow},
        {"storyitems", {"itemId", "takenFlag"}, {}, true, false,
         +[](const std::vector<std::string_view>& cells) -> std::optional<std::string> {
             // A short row or an empty itemId has been refused by CheckCells already, so only the
             // flag is left to test.
             if (cells[1].empty()) return "column 2 (takenFlag): the flag is empty";
             return std::nullopt;
         }},
        // A room has a rule per event, so its id comes again.
        {"touchrules", Names(TouchRules::kColumnNames), {}, false, false, &CheckTouchRuleRow},
    };
    return layouts;
}

// Null means the name is no table, which is the answer IsTableName gives; otherwise the pointer is
// into the static list and must not be freed.
const TableLayout* FindLayout(std::string_view name) {
    for (const TableLayout& layout : Layouts()) {
        if (layout.name == name) return &layout;
    }
    return nullptr;
}

// Strict where the game's reader is lenient: a table that only parses because blanks are skipped
// is a typing mistake waiting to be copied.
bool IsWholeNumber(std::string_view cell) {
    std::int32_t value = 0;
    const char* end = cell.data() + cell.size();
    // from_chars skips no blanks and takes no plus sign, and ptr must reach the end: "12" and "-3"
    // pass, while " 12", "+3" and "12 " fail. A number too large for 32 bits fails through ec.
    auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    return !cell.empty() && ec == std::errc() && ptr == end;
}

std::string RowPlace(std::size_t row) { return "row " + std::to_string(row); }

// Takes the row counted from 1 but the column counted from 0: row 3, column 6 of "items" gives
// "row 3, column 7 (keyCount)".
std::string CellPlace(const TableLayout& layout, std::size_t row, std::size_t column) {
    return RowPlace(row) + ", column " + std::to_string(column + 1) + " (" + std::string(layout.columns[column]) + ")";
}

std::optional<std::string> CheckCells(const TableLayout& layout, std::size_t row,
                                      const std::vector<std::string_view>& cells) {
    // This must stay the first test, as the ones below index cells by fixed positions. A row typed
    // with spaces instead of tabs arrives as a single cell, hence the hint in the message.
    if (cells.size() < layout.columns.size()) {
        return RowPlace(row) + ": " + std::to_string(cells.size()) + " cell(s), the table reads " +
               std::to_string(layout.columns.size()) + " (are the tabs spaces?)";
    }
    if (cells[0].empty()) return CellPlace(layout, row, 0) + ": the id is empty";
    for (std::size_t column : layout.numberColumns) {
        if (!IsWholeNumber(cells[column]))
            return CellPlace(layout, row, column) + ": " + TableReader::QuoteCell(cells[column]) + " is not a whole number";
    }
    if (layout.readRow) {
        // The reader's fault names its own column, so only the row is put in front.
        if (auto fault = layout.readRow(cells)) return RowPlace(row) + ", " + *fault;
    }
    // The flag is compared exactly, so "y" and "N" are refused rather than quietly taken for a
    // main room.
    if (layout.name == "rooms" && !cells[4].empty() && cells[4] != "Y")
        return CellPlace(layout, row, 4) + ": " + TableReader::QuoteCell(cells[4]) +
               " reads as a main room; write \"Y\" for a sub room or leave the cell empty";
    // The story viewer types a line out letter by letter; an empty line never finishes.
    if (layout.storyLines && cells[2].empty())
        return CellPlace(layout, row, 2) + ": the line is empty";
    // Every player but a Japanese one reads the English cells.
    const std::size_t englishColumn = layout.name == "texts" ? 1 : layout.storyLines ? 3 : layout.columns.size();
    // An index equal to the column count stands for "no English column to check". "texts" uses
    // column 1 and the story tables column 3; "rooms" gets 7, its column count, and skips this
    // block.
    if (englishColumn < layout.columns.size()) {
        if (cells[englishColumn].empty()) return CellPlace(layout, row, englishColumn) + ": the English line is empty";
        if (HoldsJapaneseScript(cells[englishColumn]))
            return CellPlace(layout, row, englishColumn) + ": " + TableReader::QuoteCell(cells[englishColumn]) +
                   " holds Japanese script";
    }
    return std::nullopt;
}

// Every move button and back button must lead to a room that exists.
std::optional<std::string> CheckRoomLinks(const TableLayout& layout, const std::vector<std::vector<std::string_view>>& rows,
                                          const std::map<std::string_view, std::size_t>& firstRowOfId) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t column = 1; column <= 3; ++column) {
            std::string_view target = rows[i][column];
            // An empty cell means there is no way in that direction. Columns 1 to 3 are the left,
            // back and right rooms, and the map already holds every row, so a room may link to one
            // further down.
            if (!target.empty() && !firstRowOfId.contains(target))
                return CellPlace(layout, i + 1, column) + ": " + TableReader::QuoteCell(target) + " is not a room of this table";
        }
    }
    return std::nullopt;
}

// Every fixed Japanese line the program can show must have its English row.
std::optional<std::string> CheckFixedLinesHaveRows(const std::map<std::string_view, std::size_t>& firstRowOfId,
                                                   std::span<const std::string_view> fixedLines) {
    std::set<std::string, std::less<>> lines;  // as the game reads them: "\\n" is a line break
    // Only the ids matter here, not their rows. They are decoded first because the program's lines
    // hold real line breaks and would not match the cells as written.
    for (const auto& [cell, row] : firstRowOfId) lines.insert(TableReader::DecodeLineBreaks(cell));
    for (std::string_view line : fixedLines) {
        if (!lines.contains(line))
            return "no English row for the program's line \"" + std::string(line) +
                   "\" (add it to content/tables/texts.tsv: the Japanese line, a tab, its English form)";
    }
    return std::nullopt;
}

}  // namespace

bool IsTableName(std::string_view assetName) { return FindLayout(assetName) != nullptr; }

// Built from the layouts, so the names in messages cannot drift from the tables that are accepted.
std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const TableLayout& layout : Layouts()) names.emplace_back(layout.name);
    return names;
}

std::optional<std::string> CheckTable(std::string_view assetName, std::string_view text) {
    return CheckTable(assetName, text, FixedLines());
}

std::optional<std::string> CheckTable(std::string_view assetName, std::string_view text,
                                      std::span<const std::string_view> fixedLines) {
    const TableLayout* layout = FindLayout(assetName);
    if (layout == nullptr) return "not a table the game reads";
    const bool texts = layout->name == "texts";
    // A table without rows is accepted, except that "texts" must still cover the fixed lines: with
    // an empty map the first of them is reported. Leaving here also makes text.back() below valid.
    if (text.empty()) return texts ? CheckFixedLinesHaveRows({}, fixedLines) : std::nullopt;
    std::vector<std::string_view> rowTexts = TableReader::SplitRows(text);
    // Text after the last line feed is not among the split rows, so it is reported as the row
    // after them: "a\tb\nc\td" has one full row and the fault names row 2.
    if (text.back() != '\n')
        return RowPlace(rowTexts.size() + 1) + ": the last row does not end with a line feed, so it is never read";

    std::vector<std::vector<std::string_view>> rows;
    std::map<std::string_view, std::size_t> firstRowOfId;
    for (std::size_t i = 0; i < rowTexts.size(); ++i) {
        const std::size_t row = i + 1;
        // Tested before the empty row, so a blank line in a file with CR LF endings is reported as
        // a carriage return, the real cause.
        if (rowTexts[i].find('\r') != std::string_view::npos)
            return RowPlace(row) + ": carriage return; tables end their rows with a line feed only";
        if (rowTexts[i].empty()) return RowPlace(row) + ": empty row";
        std::vector<std::string_view> cells = TableReader::SplitCells(rowTexts[i]);
        if (auto fault = CheckCells(*layout, row, cells)) return fault;
        // emplace keeps the first row of an id, which the message for a repeated id quotes. Tables
        // that allow repeats go on with that first entry.
        auto [it, added] = firstRowOfId.emplace(cells[0], row);
        if (!added && layout->uniqueIds)
            return CellPlace(*layout, row, 0) + ": id " + TableReader::QuoteCell(cells[0]) + " is given again (first in row " +
                   std::to_string(it->second) + ")";
        rows.push_back(std::move(cells));
    }
    // These wait until the loop is done, because a link or a fixed line may be met by any row,
    // including the last.
    if (layout->name == "rooms") return CheckRoomLinks(*layout, rows, firstRowOfId);
    if (texts) return CheckFixedLinesHaveRows(firstRowOfId, fixedLines);
    return std::nullopt;
}

}  // namespace kuroha::packer
