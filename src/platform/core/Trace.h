// The trace: what the game showed, played and reported, as JSON lines. Headless runs write it to a file or to
// standard output; tests read it back. Every line carries "t" (seconds since the start), "frame" and "type".
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ht {

using Json = nlohmann::ordered_json;

class Trace {
public:
    /// Where lines go. None by default: then tracing costs nothing.
    static void SetStream(std::ostream* stream);
    /// Test hook: also hands each line to this function.
    static void SetListener(std::function<void(const Json&)> listener);
    static bool Enabled();
    /// Keeps the lines written from now on in memory until taken (the driver's expect-trace); off stops keeping.
    static void KeepLines(bool keep);
    /// The lines kept since the last call, oldest first.
    static std::vector<Json> TakeKeptLines();

    /// Writes {"t":..,"frame":..,"type":TYPE, ...fields}.
    static void Emit(const std::string& type, const Json& fields = Json::object());
    /// A log line, when log lines are traced (the driver turns that on).
    static void LogLine(const char* level, const std::string& message);
    static void SetTraceLogs(bool on);
};

}  // namespace ht
