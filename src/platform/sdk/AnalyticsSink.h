// Where the game's analytics events go: an event name with a property map of text, number and boolean values, or a
// name alone. On the desktop each event is a JSON line appended to "analytics.jsonl" in the user data folder, and a
// trace line {"type":"analytics","event":NAME,"props":{...}} ("props" left out for an event sent without a map).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ht {

class AnalyticsSink {
public:
    using Properties = nlohmann::ordered_json;

    /// One event with its properties, in the order they were set.
    static void Track(const std::string& eventName, const Properties& properties);
    /// One event without a property map.
    static void Track(const std::string& eventName);

    /// The file events are appended to (the user data folder's "analytics.jsonl").
    static std::string FilePath();
    /// Closes the file, so that the next event opens it in the user data folder of that moment (tests).
    static void Reset();
};

}  // namespace ht
