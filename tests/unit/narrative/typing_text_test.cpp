/*
 * Checks the three helpers behind the typing effect, which all count in UTF-16 units while the
 * text itself is UTF-8. Utf16Length measures a line, TypedUnitCount turns elapsed time into a
 * number of units, and Utf16Prefix cuts the line to that number.
 */
#include "narrative/typing_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kuroha {
namespace {

TEST(TypingTextTest, LengthCountsUtf16Units) {
    struct Case {
        const char* name;
        std::string text;
        int units;
    };
    // The malformed literal is split in two because a hex escape would otherwise take the
    // following b as another digit.
    const Case kCases[] = {
        {"empty", "", 0},
        {"ascii", "Where am I?", 11},
        {"japanese is one unit each", "……ここは、どこ？", 9},
        {"outside the basic plane is two", "鈴\xF0\x9F\x94\x94", 3},
        {"a malformed byte is one unit", "a\xFF" "b", 3},
        {"a cut-off sequence is one unit per byte", "\xE3\x81", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16Length(c.text), c.units);
    }
}

TEST(TypingTextTest, PrefixTakesWholeCharactersAndNeverSplitsAPair) {
    // One unit for the first character, two for the bell and three for the rest: 6 in all, so
    // asking for 100 returns the whole line.
    const std::string line = "鈴\xF0\x9F\x94\x94が鳴る";
    EXPECT_EQ(Utf16Prefix(line, 0), "");
    EXPECT_EQ(Utf16Prefix(line, 1), "鈴");
    // Two units would split the bell's pair: the cut stays before it.
    EXPECT_EQ(Utf16Prefix(line, 2), "鈴");
    EXPECT_EQ(Utf16Prefix(line, 3), "鈴\xF0\x9F\x94\x94");
    EXPECT_EQ(Utf16Prefix(line, 100), line);
}

TEST(TypingTextTest, TypedCountIsTheClampedShareRoundedTowardZero) {
    struct Case {
        const char* name;
        int length;
        double elapsed;
        float typing;
        int shown;
    };
    // The result is length times elapsed over typing time: 20 units at 0.049 of 1 s give 0.98,
    // which shows none. Negative time counts as 0, and 3 s stops at all 20.
    const Case kCases[] = {
        {"before the start", 20, -0.5, 1.0f, 0},
        {"start", 20, 0.0, 1.0f, 0},
        {"just short of a unit", 20, 0.049, 1.0f, 0},
        {"half", 20, 0.5, 1.0f, 10},
        {"over the time", 20, 3.0, 1.0f, 20},
        {"no typing time shows all", 5, 0.0, 0.0f, 5},
        {"an empty line stays at zero", 0, 9.0, 0.0f, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedUnitCount(c.length, c.elapsed, c.typing), c.shown);
    }
}

}  // namespace
}  // namespace kuroha
