/*
 * Turns the text of a content table into rows, cells and typed values. ReadRows drives the work:
 * it splits the text, checks each row's width and passes the cells to the caller's reader, which
 * can use the Parse functions on single cells. Rows and cells are views, so the table text must
 * outlive them; decoded strings and id lists are copies. A bad row costs only itself, as the walk
 * goes on after logging it.
 */
#include "data/table_reader.h"

#include <charconv>
#include <string>

#include "platform/log.h"

namespace kuroha::TableReader {
namespace {

// The characters the number reader of the content tools skips around a number.
bool IsNumberBlank(char c) {
    // The range from tab to CR also takes in LF, vertical tab and form feed, whatever the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives one piece more than there are separators: "a,,b" gives "a", "" and "b", and empty text
// gives one empty piece. SplitRows relies on this when it drops the last piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string_view> SplitRows(std::string_view text) {
    std::vector<std::string_view> rows = Split(text, '\n');
    rows.pop_back();  // the piece after the last LF (all of the text when there is no LF)
    return rows;
}

std::vector<std::string_view> SplitCells(std::string_view row) {
    return Split(row, '\t');
}

bool ParseFlag(std::string_view cell) {
    return cell == "Y";
}

std::optional<int32_t> ParseInt32(std::string_view cell) {
    while (!cell.empty() && IsNumberBlank(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && IsNumberBlank(cell.back())) {
        cell.remove_suffix(1);
    }
    // from_chars accepts a minus but no plus, so the plus is removed here. Without the inner check
    // "+-5" would then read as -5.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.front() == '-') {
            return std::nullopt;
        }
    }
    if (cell.empty()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [stop, error] = std::from_chars(cell.data(), end, value);
    // "12a" stops before the end and "2147483648" reports out of range; both give nothing.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string DecodeLineBreaks(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // There is no escape for the backslash itself: two backslashes followed by n give one
        // backslash and a line feed.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(cell[i]);
        }
    }
    return text;
}

std::string QuoteCell(std::string_view cell) {
    constexpr size_t kMaxShown = 32;
    if (cell.size() <= kMaxShown) {
        return "\"" + std::string(cell) + "\"";
    }
    size_t cut = kMaxShown;
    // cell[cut] is the first byte left out. If a three-byte character fills bytes 31 to 33, byte
    // 32 is a continuation byte, so the cut moves to 31.
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) {
        --cut;  // keep whole UTF-8 characters
    }
    return "\"" + std::string(cell.substr(0, cut)) + "...\"";
}

IdList ParseIdList(std::string_view cell) {
    // Split would turn an empty cell into a list holding one empty id.
    if (cell.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (std::string_view piece : Split(cell, ',')) {
        ids.emplace_back(piece);
    }
    return ids;
}

size_t ReadRows(std::string_view tableName, std::string_view text, size_t columnCount,
                const RowReader& readRow) {
    size_t read = 0;
    size_t rowNumber = 0;
    for (std::string_view row : SplitRows(text)) {
        // Counted before the checks, so skipped rows keep their place in the numbering.
        ++rowNumber;
        const std::vector<std::string_view> cells = SplitCells(row);
        // Extra cells are let through, and the reader receives them too.
        if (cells.size() < columnCount) {
            engine::Log::Error("ContentTables: [" + std::string(tableName) + "] row " +
                               std::to_string(rowNumber) + " has " + std::to_string(cells.size()) +
                               " cells, needs " + std::to_string(columnCount) + "; row skipped");
            continue;
        }
        if (std::optional<std::string> error = readRow(cells)) {
            engine::Log::Error("ContentTables: [" + std::string(tableName) + "] row " +
                               std::to_string(rowNumber) + " " + *error + "; row skipped");
            continue;
        }
        ++read;
    }
    return read;
}

}  // namespace kuroha::TableReader
