// Time texts of the lab: UTC "yyyy-MM-dd HH:mm:ss" whatever the device's locale, and the stored time of the
// last successful update of the community list.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace hollowtide {

class TimeUtils {
public:
    static inline const std::string ZeroTimeZonePrefKey = "ZeroTimeZoneUpdateTime";
    /// The time before any update.
    static inline const std::string EarliestTime = "0001-01-01 00:00:00";

    /// The current UTC time as time text (also written to the log).
    static std::string GetCurrentTimeInZeroTimeZone();
    /// Stores the current UTC time text under "ZeroTimeZoneUpdateTime" and flushes the store.
    static void SaveZeroTimeZoneUpdateTime();
    /// Stores this time text instead: the moment an update was asked for, so that nothing the server adds while
    /// the reply travels falls between two updates.
    static void SaveZeroTimeZoneUpdateTime(const std::string& timeText);
    /// The stored time text, or the earliest time when none is stored (either is written to the log).
    static std::string GetSavedZeroTimeZoneUpdateTime();

    /// The current UTC time text without a log line (stamping many records at once).
    static std::string CurrentTimeText();
    /// The device's clock (or the one a test set).
    static std::chrono::system_clock::time_point Now();
    static std::string Format(std::chrono::system_clock::time_point time);
    /// A time text ("yyyy-MM-dd HH:mm:ss", read as UTC) as seconds since 1970; none when it is not one.
    static std::optional<double> Seconds(const std::string& text);

    /// Where "now" comes from: the system clock unless a test sets another (empty restores it).
    static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);
};

}  // namespace hollowtide
