// Times as the lab writes them: "yyyy-MM-dd HH:mm:ss" in UTC, which sorts as text.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ht::lab {

// Whole seconds: the year 0001 lies far outside what a nanosecond clock can hold.
using TimePoint = std::chrono::sys_seconds;

TimePoint Now();

std::string FormatTime(TimePoint time);
// Accepts exactly "yyyy-MM-dd HH:mm:ss" with a valid date and time; years 0001 to 9999.
std::optional<TimePoint> ParseTime(std::string_view text);
// The earliest time the lab writes, "0001-01-01 00:00:00": the floor of any computed cut-off.
TimePoint EarliestTime();

}  // namespace ht::lab
