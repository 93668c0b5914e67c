#pragma once
// Reading rules of the content package's table texts. A table is rows split at LF only (a CR
// stays at the end of its row's last cell); the piece after the last LF is never read, so
// every row, the last included, ends with an LF. Cells are split at tabs with empty cells kept
// and nothing trimmed. There is no header row.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_records.h"

namespace kuroha::TableReader {

// The pieces between LFs, without the piece after the last LF; views into text.
std::vector<std::string_view> SplitRows(std::string_view text);
// Cells of one row at every tab; an empty row gives one empty cell. Views into row.
std::vector<std::string_view> SplitCells(std::string_view row);

// True for exactly "Y"; "y", "Y " and the empty cell are false.
bool ParseFlag(std::string_view cell);
// A decimal 32-bit integer with an optional sign; blanks and CR/LF/tab around it are allowed
// as the content tools' number reader allows them. Nothing for anything else or out of range.
std::optional<int32_t> ParseInt32(std::string_view cell);
// Null for an empty cell, otherwise every comma-separated piece in order, empty ones kept.
IdList ParseIdList(std::string_view cell);

// The cell with every two-character "\\n" turned into a line feed: how the texts table writes a
// line that breaks (a cell itself can never hold a line feed).
std::string DecodeLineBreaks(std::string_view cell);

// A cell in quotes for a log line, cut after 32 bytes (at a character boundary) with "...".
std::string QuoteCell(std::string_view cell);

// Reads one row's cells into a record; returns an error text naming the bad cell, or nothing.
using RowReader = std::function<std::optional<std::string>(const std::vector<std::string_view>& cells)>;

// Walks the rows of one table. Rows with fewer than columnCount cells, and rows whose reader
// reports an error, are skipped with one log line naming the table and the row number
// (counted from 1). Returns how many rows were read.
size_t ReadRows(std::string_view tableName, std::string_view text, size_t columnCount,
                const RowReader& readRow);

}  // namespace kuroha::TableReader
