#pragma once
// The local calendar date and time, behind a seam so tests can say what "now" is (the cache-busting
// time stamps of remote requests and the focus rule of the background manager read it).
#include <optional>
#include <string>

namespace kuroha {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

namespace LocalClock {
// The override when one is set, else the system's local time.
LocalDateTime Now();
// Replaces the system's time until cleared with std::nullopt.
void SetOverride(std::optional<LocalDateTime> now);
}  // namespace LocalClock

// "yyyyMMddHHmmss", every field zero-padded ("20190821093005").
std::string FormatTimeStamp(const LocalDateTime& time);

// True when time's calendar date lies after year-month-day (the time of day plays no part).
bool IsDateAfter(const LocalDateTime& time, int year, int month, int day);

}  // namespace kuroha
