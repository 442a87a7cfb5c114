/*
 * Builds one JSON object per event and hands it to whichever outputs are set: a stream, a listener
 * and an in-memory list. LogLine goes through Emit as well, so log lines share the same stamp and
 * order.
 */
#include "platform/core/Trace.h"

#include <ostream>
#include <utility>

#include "platform/core/Time.h"

namespace ht {

namespace {
std::ostream* g_stream = nullptr;
std::function<void(const Json&)> g_listener;
bool g_traceLogs = false;
bool g_inLog = false;
bool g_keep = false;
std::vector<Json> g_kept;
}  // namespace

void Trace::SetStream(std::ostream* stream) { g_stream = stream; }
void Trace::SetListener(std::function<void(const Json&)> listener) { g_listener = std::move(listener); }
bool Trace::Enabled() { return g_stream || g_listener || g_keep; }

void Trace::KeepLines(bool keep) {
    g_keep = keep;
    if (!keep) g_kept.clear();
}

// Leaves an empty list behind; keeping goes on if it was on.
std::vector<Json> Trace::TakeKeptLines() { return std::exchange(g_kept, {}); }
void Trace::SetTraceLogs(bool on) { g_traceLogs = on; }

void Trace::Emit(const std::string& type, const Json& fields) {
    if (!Enabled()) return;
    Json line = Json::object();
    // Rounded to the microsecond so that the text of a trace does not depend on how a double prints.
    line["t"] = static_cast<double>(static_cast<long long>(Time::realtimeSinceStartup * 1e6 + 0.5)) / 1e6;
    line["frame"] = Time::frameCount;
    line["type"] = type;
    // A field named "t", "frame" or "type" overwrites the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 is written as replacement characters; the default handler would throw.
    if (g_stream) (*g_stream) << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (g_listener) g_listener(line);
    // Moves the line away, so it has to come last.
    if (g_keep) g_kept.push_back(std::move(line));
}

void Trace::LogLine(const char* level, const std::string& message) {
    // g_inLog stops recursion when an output of Emit logs something itself.
    if (!g_traceLogs || g_inLog) return;
    g_inLog = true;
    Emit("log", Json{{"level", level}, {"message", message}});
    g_inLog = false;
}

}  // namespace ht
