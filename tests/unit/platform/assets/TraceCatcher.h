// Catches the trace while it lives: every line, and the warnings logged, for tests that assert on what the
// engine reported.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace ht::test {

class TraceCatcher {
public:
    TraceCatcher() {
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) {
            lines.push_back(line);
            if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line["message"]);
        });
    }
    ~TraceCatcher() {
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
    }
    TraceCatcher(const TraceCatcher&) = delete;
    TraceCatcher& operator=(const TraceCatcher&) = delete;

    std::vector<Json> OfType(const std::string& type) const {
        std::vector<Json> found;
        for (const auto& line : lines)
            if (line["type"] == type) found.push_back(line);
        return found;
    }
    /// Lines of one type whose `key` has that value: `Where("analytics", "event", "Attack")`.
    std::vector<Json> Where(const std::string& type, const std::string& key, const std::string& value) const {
        std::vector<Json> found;
        for (const auto& line : lines)
            if (line["type"] == type && line.contains(key) && line[key] == value) found.push_back(line);
        return found;
    }

    std::vector<Json> lines;
    std::vector<std::string> warnings;
};

}  // namespace ht::test
