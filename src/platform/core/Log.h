// Log lines go to standard error, to the log file in the user data folder once it is open, and to the trace.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace ht {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Write(Level level, const std::string& message);

    /// Also appends every line to this file (the user data folder's log). Empty closes it.
    static void OpenFile(const std::string& path);
    /// Standard error gets only warnings and errors when quiet (headless test runs).
    static void SetQuiet(bool quiet);
    static const char* LevelName(Level level);
    /// Formatted lines are cut to this many bytes, between characters.
    static constexpr size_t kLongestLine = 2047;

private:
    static void WriteV(Level level, const char* format, va_list args);
};

}  // namespace ht
