#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Trace.h"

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
    Trace::LogLine(LevelName(level), message);
}

void Log::WriteV(Level level, const char* format, va_list args) {
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    Write(level, buffer);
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
