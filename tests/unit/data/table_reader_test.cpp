/*
 * Pins down how tab-separated text becomes typed values: text splits into rows at line feeds, rows
 * into cells at tabs, and a cell parses as a flag, a 32-bit number or an id list. The early tests
 * call each static parser alone with tables of cases. The ReadRows tests run the whole path, where
 * split cells go to a callback and a row that is too short or rejected becomes a log line instead
 * of a result. Splitting keeps blanks and carriage returns, so each parser settles for itself what
 * they mean.
 */
#include "data/table_reader.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace kuroha {
namespace {

using Views = std::vector<std::string_view>;

TEST(TableReader, RowsAreThePiecesBeforeTheLastLineFeed) {
    struct Case {
        const char* name;
        std::string_view text;
        Views rows;
    };
    // The piece after the last line feed is dropped whether or not it holds text. "a\nb\nrest"
    // loses "rest", and "a\tb\n" loses only an empty piece, so a closing line feed adds no empty
    // row.
    const Case kCases[] = {
        {"empty text", "", {}},
        {"one row without a line feed is never read", "a\tb", {}},
        {"one row with a line feed", "a\tb\n", {"a\tb"}},
        {"only rows ending in a line feed are read", "a\nb", {"a"}},
        {"empty lines stay as rows", "a\n\nb\n", {"a", "", "b"}},
        {"carriage return stays in the row", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"a lone carriage return does not split", "a\rb\n", {"a\rb"}},
        {"text after the last line feed is dropped", "a\nb\nrest", {"a", "b"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableReader::SplitRows(c.text), c.rows);
    }
}

TEST(TableReader, CellsKeepEmptiesAndBlanks) {
    struct Case {
        std::string_view row;
        Views cells;
    };
    // A row with n tabs gives n + 1 cells, so the empty row still has one empty cell rather than
    // none.
    const Case kCases[] = {
        {"", {""}},
        {"\t", {"", ""}},
        {"a\t\tb", {"a", "", "b"}},
        {" a \tb\r", {" a ", "b\r"}},
        {"a\t", {"a", ""}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.row));
        EXPECT_EQ(TableReader::SplitCells(c.row), c.cells);
    }
}

TEST(TableReader, OnlyAnExactCapitalYIsTrue) {
    EXPECT_TRUE(TableReader::ParseFlag("Y"));
    // The splitters keep "\r", so "Y\r" is what the last cell of a row ending in "\r\n" looks
    // like, and it parses as false.
    for (std::string_view cell : {"", "y", "Y ", " Y", "Y\r", "YES", "N", "1", "true"}) {
        SCOPED_TRACE(std::string(cell));
        EXPECT_FALSE(TableReader::ParseFlag(cell));
    }
}

TEST(TableReader, NumbersAreDecimal32BitWithOptionalSignAndSurroundingBlanks) {
    struct Case {
        std::string_view cell;
        std::optional<int32_t> value;
    };
    // Blanks, tabs and carriage returns are dropped at both ends but not inside, so "5\r" is 5
    // while "1 2" fails. Leading zeros stay decimal, and a value one past either 32-bit limit
    // gives no value instead of being clamped.
    const Case kCases[] = {
        {"0", 0},
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {" 5 ", 5},
        {"5\r", 5},
        {"\t42", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a full-width digit one
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.cell));
        EXPECT_EQ(TableReader::ParseInt32(c.cell), c.value);
    }
}

TEST(TableReader, IdListsAreNullWhenEmptyAndKeepEmptyPieces) {
    using List = std::vector<std::string>;
    struct Case {
        std::string_view cell;
        IdList list;
    };
    // Unlike numbers, ids are not trimmed: " a , b\r" gives " a " and " b\r". An empty cell is a
    // null list, while a lone comma is a list of two empty ids.
    const Case kCases[] = {
        {"", std::nullopt},
        {"item001", List{"item001"}},
        {"item001,item002", List{"item001", "item002"}},
        {"a,,b", List{"a", "", "b"}},
        {",", List{"", ""}},
        {"a,b,", List{"a", "b", ""}},
        {" a , b\r", List{" a ", " b\r"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.cell));
        EXPECT_EQ(TableReader::ParseIdList(c.cell), c.list);
    }
}

TEST(TableReader, ShortRowsAreLoggedWithTableAndRowNumberAndSkipped) {
    engine::LogCapture log;
    std::vector<Views> seen;
    // The 3 is the least number of cells a row needs. Row numbers in the log start at 1 and count
    // the rows of the text, so "short" is row 2.
    const size_t read = TableReader::ReadRows("rooms", "a\tb\tc\nshort\na\tb\tc\td\n", 3,
                                              [&seen](const Views& cells) {
                                                  seen.push_back(cells);
                                                  return std::optional<std::string>{};
                                              });
    EXPECT_EQ(read, 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].size(), 4u);  // surplus cells are handed over; readers ignore them
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "ContentTables: [rooms] row 2 has 1 cells, needs 3; row skipped");
}

TEST(TableReader, RowsTheReaderRejectsAreLoggedAndSkipped) {
    engine::LogCapture log;
    int calls = 0;
    // A returned string rejects the row and becomes the middle of the log line; an empty optional
    // accepts it. Three calls but a result of 2 show that reading goes on after a rejection.
    const size_t read = TableReader::ReadRows("items", "ok\nbad\nok\n", 1, [&calls](const Views& cells) {
        ++calls;
        return cells[0] == "bad" ? std::optional<std::string>("keyCount \"x\" is not a number")
                                 : std::nullopt;
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(log.Joined(), "ContentTables: [items] row 2 keyCount \"x\" is not a number; row skipped\n");
}

TEST(TableReader, QuotedCellsAreCutAtACharacterBoundary) {
    EXPECT_EQ(TableReader::QuoteCell("abc"), "\"abc\"");
    EXPECT_EQ(TableReader::QuoteCell(std::string(40, 'x')), "\"" + std::string(32, 'x') + "...\"");
    // 31 ASCII bytes and then a three-byte character straddling the cut: the character goes.
    const std::string straddling = std::string(31, 'x') + "\xE9\x8D\xB5" + "tail";
    // The limit is 32 bytes, and the character fills bytes 32 to 34. Cutting at 32 would keep one
    // of its three bytes and leave broken UTF-8, so only 31 bytes stay.
    EXPECT_EQ(TableReader::QuoteCell(straddling), "\"" + std::string(31, 'x') + "...\"");
}

}  // namespace
}  // namespace kuroha
