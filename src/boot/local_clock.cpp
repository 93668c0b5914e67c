/*
 * Answers what the local time is, from a process-wide override when one is set and otherwise from
 * the system, and formats such a time or compares its date.
 */
#include "boot/local_clock.h"

#include <cstdio>
#include <ctime>
#include <tuple>

namespace kuroha {
namespace {
std::optional<LocalDateTime> g_override;
}

namespace LocalClock {

LocalDateTime Now() {
    if (g_override) return *g_override;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return {};
    // tm counts years from 1900 and months from 0: tm_year 119 and tm_mon 7 become 2019 and 8.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetOverride(std::optional<LocalDateTime> now) { g_override = now; }

}  // namespace LocalClock

std::string FormatTimeStamp(const LocalDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour, time.minute,
                  time.second);
    return text;
}

bool IsDateAfter(const LocalDateTime& time, int year, int month, int day) {
    // Tuples compare year, then month, then day, so 2020-01-01 is after 2019-12-31 and an equal
    // date is not after.
    return std::tie(time.year, time.month, time.day) > std::tie(year, month, day);
}

}  // namespace kuroha
