#include "TimeText.h"

#include <algorithm>
#include <cstdio>

namespace ht::lab {

using namespace std::chrono;

TimePoint Now() { return floor<std::chrono::seconds>(system_clock::now()); }

std::string FormatTime(TimePoint time) {
    auto seconds = time;
    auto days = floor<std::chrono::days>(seconds);
    year_month_day date{days};
    hh_mm_ss clock{seconds - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<TimePoint> ParseTime(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                        day{static_cast<unsigned>(number(8, 2))}};
    int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (number(0, 4) < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return TimePoint{sys_days{date} + hours{hour} + minutes{minute} + std::chrono::seconds{second}};
}

TimePoint EarliestTime() { return TimePoint{sys_days{year{1} / January / 1}}; }

}  // namespace ht::lab
