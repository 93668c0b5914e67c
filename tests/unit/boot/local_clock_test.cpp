/*
 * Checks the local time helpers: the digit stamp, the comparison with a calendar date, and the
 * clock override that lets other tests fix the current time.
 */
#include "boot/local_clock.h"

#include <gtest/gtest.h>

namespace kuroha {
namespace {

TEST(LocalClockTest, TimeStampIsZeroPaddedDigits) {
    // Year takes four digits and the other five fields two each, giving 14 digits; hour 9 becomes
    // "09", so stamps sort as text in time order.
    EXPECT_EQ(FormatTimeStamp({2019, 8, 21, 9, 3, 5}), "20190821090305");
    EXPECT_EQ(FormatTimeStamp({2030, 12, 31, 23, 59, 59}), "20301231235959");
}

TEST(LocalClockTest, DateAfterComparesTheCalendarDayOnly) {
    struct Case {
        const char* name;
        LocalDateTime time;
        bool after;
    };
    const Case kCases[] = {
        {"the day itself, late", {2019, 8, 21, 23, 59, 59}, false},
        {"the day before", {2019, 8, 20, 12, 0, 0}, false},
        {"the next day, early", {2019, 8, 22, 0, 0, 0}, true},
        {"a later month", {2019, 9, 1, 0, 0, 0}, true},
        {"an earlier year, later month", {2018, 12, 31, 0, 0, 0}, false},
        {"a later year, earlier month", {2020, 1, 1, 0, 0, 0}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsDateAfter(c.time, 2019, 8, 21), c.after);
    }
}

TEST(LocalClockTest, OverrideReplacesTheSystemTimeUntilCleared) {
    LocalClock::SetOverride(LocalDateTime{2001, 2, 3, 4, 5, 6});
    EXPECT_EQ(FormatTimeStamp(LocalClock::Now()), "20010203040506");
    // The override is shared by the process, so leaving it set would give later tests the year
    // 2001.
    LocalClock::SetOverride(std::nullopt);
    EXPECT_GT(LocalClock::Now().year, 2019);  // the machine's own clock again
}

}  // namespace
}  // namespace kuroha
