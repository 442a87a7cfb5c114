#include "platform/sdk/AnalyticsSink.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/sdk/WallClock.h"
#include "platform/services/UserData.h"

namespace ht {

namespace {

// The events file, open for appending while the user data folder stays the same.
struct EventsFile {
    std::string path;
    std::FILE* file = nullptr;
    bool failed = false;  // warned once; tried again when the folder changes

    ~EventsFile() { Close(); }
    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
        failed = false;
        path.clear();
    }
    std::FILE* Get() {
        const std::string wanted = AnalyticsSink::FilePath();
        if (wanted != path) {
            Close();
            path = wanted;
        }
        if (!file && !failed) {
            file = std::fopen(path.c_str(), "ab");
            if (!file) {
                failed = true;
                Log::Warning("Analytics events cannot be written to %s", path.c_str());
            }
        }
        return file;
    }
};

EventsFile g_events;

void Record(const std::string& eventName, const AnalyticsSink::Properties* properties) {
    Json trace = Json::object();
    trace["event"] = eventName;
    if (properties) trace["props"] = *properties;
    Trace::Emit("analytics", trace);

    std::FILE* file = g_events.Get();
    if (!file) return;
    Json line = Json::object();
    line["time"] = FormatNow("%Y-%m-%dT%H:%M:%SZ", true);
    line["event"] = eventName;
    if (properties) line["props"] = *properties;
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // One line at a time, flushed, so that a crash loses at most the event being written.
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
        Log::Warning("Analytics event %s was not written to %s", eventName.c_str(), g_events.path.c_str());
    }
}

}  // namespace

void AnalyticsSink::Track(const std::string& eventName, const Properties& properties) {
    Record(eventName, &properties);
}

void AnalyticsSink::Track(const std::string& eventName) { Record(eventName, nullptr); }

std::string AnalyticsSink::FilePath() { return UserData::Path("analytics.jsonl"); }

void AnalyticsSink::Reset() { g_events.Close(); }

}  // namespace ht
