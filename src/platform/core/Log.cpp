/*
 * Formats log lines and sends them to standard error, to a log file if one is open, and to the
 * trace. Info, Warning and Error hand their arguments to WriteV, which formats and cuts the line
 * and passes it to Write; a direct call of Write skips the cut. The file pointer is shared by all
 * threads and used only under the mutex.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/core/Trace.h"
#include "platform/core/Utf8.h"

namespace ht {

namespace {
std::FILE* g_file = nullptr;
bool g_quiet = false;
// HTTP and server threads may log too; the lines must not interleave.
std::mutex g_mutex;
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void Log::OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    // Append mode keeps earlier lines. If the file cannot be opened the pointer is null, and Write
    // goes on without it.
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

void Log::Write(Level level, const std::string& message) {
    {
        std::lock_guard lock(g_mutex);
        if (!g_quiet || level != Level::Info) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
        if (g_file) {
            std::fprintf(g_file, "[%s] %s\n", LevelName(level), message.c_str());
            std::fflush(g_file);
        }
    }
    // Called after the lock is released, so the trace does not hold up other logging threads.
    // Quiet does not filter these lines.
    Trace::LogLine(LevelName(level), message);
}

void Log::WriteV(Level level, const char* format, va_list args) {
    // The three bytes past the longest line tell whether the cut falls inside a character.
    char buffer[kLongestLine + 4];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) {
        Write(level, std::string("(a log line that could not be formatted: ") + format + ")");
        return;
    }
    // vsnprintf returns the length the whole line needs, not what it stored: for 3000 bytes the
    // buffer holds 2050, of which at most 2047 are logged.
    const std::string_view text(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
    Write(level, std::string(text.substr(0, Utf8CutPoint(text, kLongestLine))));
}

void Log::Info(const char* format, ...) {
    va_list a;
    va_start(a, format);
    WriteV(Level::Info, format, a);
    va_end(a);
}

void Log::Warning(const char* format, ...) {
    va_list a;
    va_start(a, format);
    WriteV(Level::Warning, format, a);
    va_end(a);
}

void Log::Error(const char* format, ...) {
    va_list a;
    va_start(a, format);
    WriteV(Level::Error, format, a);
    va_end(a);
}

}  // namespace ht
