/*
 * Turns time points into fixed-width UTC text and back into seconds, and keeps one such text in
 * the preferences store. Current times come through Now, so a replaced clock changes the stamped
 * and the saved texts alike.
 */
#include "lab/TimeUtils.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide {

namespace {

// An empty function means the system clock; Now tests for that on each call.
std::function<std::chrono::system_clock::time_point()>& Clock() {
    static std::function<std::chrono::system_clock::time_point()> clock;
    return clock;
}

}  // namespace

void TimeUtils::SetClock(std::function<std::chrono::system_clock::time_point()> clock) { Clock() = std::move(clock); }

std::string TimeUtils::Format(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // Zero-padded fields, largest unit first, make text order equal time order for four-digit
    // years, and give the 19 characters that Seconds requires.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<double> TimeUtils::Seconds(const std::string& text) {
    // "yyyy-MM-dd HH:mm:ss" read by hand: the popular order reads two of these for every cached record.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // Takes digits only, so a sign or space fails; the length check above keeps the index in
    // range.
    auto number = [&](size_t at, size_t digits, int& out) {
        out = 0;
        for (size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second))
        return std::nullopt;
    // A second of 60 passes as a leap second and equals the next minute's start: 23:59:60 gives
    // the next day's 00:00:00.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    // Days from 1970-01-01 in the proleptic Gregorian calendar (years counted from March, so that the leap day
    // comes last).
    const int y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the truncating division round down for negative years: -1 gives era -1
    // and year 399 of it.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // March 1 gives day 0, April 1 gives 31 and January 1 gives 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 gives 584388 and the day of era
    // is 135080; together they make 719468, so the result is 0.
    const double days = static_cast<double>(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::chrono::system_clock::time_point TimeUtils::Now() { return Clock() ? Clock()() : std::chrono::system_clock::now(); }

std::string TimeUtils::CurrentTimeText() { return Format(Now()); }

std::string TimeUtils::GetCurrentTimeInZeroTimeZone() {
    std::string now = CurrentTimeText();
    ht::Log::Info("Current UTC time: %s", now.c_str());
    return now;
}

void TimeUtils::SaveZeroTimeZoneUpdateTime() { SaveZeroTimeZoneUpdateTime(GetCurrentTimeInZeroTimeZone()); }

void TimeUtils::SaveZeroTimeZoneUpdateTime(const std::string& timeText) {
    ht::PrefsStore::SetString(ZeroTimeZonePrefKey, timeText);
    // A failed flush is only logged; the caller gets no sign of it.
    if (!ht::PrefsStore::Save()) ht::Log::Warning("the lab's update time could not be written yet");
}

std::string TimeUtils::GetSavedZeroTimeZoneUpdateTime() {
    std::string saved = ht::PrefsStore::HasKey(ZeroTimeZonePrefKey) ? ht::PrefsStore::GetString(ZeroTimeZonePrefKey)
                                                                     : EarliestTime;
    ht::Log::Info("Last lab update (UTC): %s", saved.c_str());
    return saved;
}

}  // namespace hollowtide
