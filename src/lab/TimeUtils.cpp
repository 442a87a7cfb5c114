#include "lab/TimeUtils.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide {

namespace {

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
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<double> TimeUtils::Seconds(const std::string& text) {
    std::tm t{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec, &consumed) != 6 ||
        static_cast<size_t>(consumed) != text.size())
        return std::nullopt;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour < 0 || t.tm_hour > 23 || t.tm_min < 0 || t.tm_min > 59 || t.tm_sec < 0 ||
        t.tm_sec > 60)
        return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    return static_cast<double>(timegm(&t));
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
    if (!ht::PrefsStore::Save()) ht::Log::Warning("the lab's update time could not be written yet");
}

std::string TimeUtils::GetSavedZeroTimeZoneUpdateTime() {
    std::string saved = ht::PrefsStore::HasKey(ZeroTimeZonePrefKey) ? ht::PrefsStore::GetString(ZeroTimeZonePrefKey)
                                                                     : EarliestTime;
    ht::Log::Info("Last lab update (UTC): %s", saved.c_str());
    return saved;
}

}  // namespace hollowtide
