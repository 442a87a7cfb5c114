// Records to and from JSON text. A record lists its fields, in declaration order, in a member template:
//
//     struct ApiResponse {
//         std::optional<std::string> status, message;
//         template <typename V> void Fields(V& v) { v("status", status); v("message", message); }
//     };
//
// Reading fills fields by name: a field the JSON lacks, or holds with another JSON type, keeps its initial value;
// unknown JSON fields are ignored; an object where a list is expected reads as an empty list. Writing produces
// the fields in declaration order, absent text as null. Field types: std::optional<std::string> (absent is not
// ""), int32_t, bool, another record, and lists of records (by value or shared).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/JsonRecordReader.h"

namespace ht {

class JsonCodec {
public:
    using Json = nlohmann::ordered_json;

    enum class ReadResult {
        Read,      // a record came out
        Empty,     // the text holds no record at all (empty, blanks only, or null)
        Rejected,  // not JSON, or not an object: `error` says why
    };

    template <typename T>
    static ReadResult Read(std::string_view text, std::optional<T>& record, std::string& error) {
        record.reset();
        if (IsBlank(text)) return ReadResult::Empty;
        T filled;
        jsonread::RecordSink<T> sink(filled);
        std::string topLevel;
        if (!jsonread::Parse(text, sink, topLevel, error)) return ReadResult::Rejected;
        if (topLevel == "null") return ReadResult::Empty;
        if (topLevel != "object") {
            error = "JSON reader: expected an object at the top level, found " + topLevel;
            return ReadResult::Rejected;
        }
        record = std::move(filled);
        return ReadResult::Read;
    }

    template <typename T>
    static std::string Write(const T& record) {
        std::string out;
        AppendRecord(out, record);
        return out;
    }

    /// The record as a JSON value (traces, tests).
    template <typename T>
    static Json ToJson(const T& record) {
        return Json::parse(Write(record));
    }

    /// Parses text; an empty text or blanks only gives null. False (and the parser's description) on bad JSON.
    static bool Parse(std::string_view text, Json& json, std::string& error);
    /// Appends `text` as a JSON string, escaped as the JSON library escapes it.
    static void AppendString(std::string& out, std::string_view text);

private:
    static bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

    // Writing straight into the text, fields in declaration order.
    template <typename T>
    static void AppendRecord(std::string& out, const T& record) {
        out += '{';
        TextWriter writer{out};
        const_cast<T&>(record).Fields(writer);  // the writer only reads the fields
        out += '}';
    }
    struct TextWriter {
        std::string& out;
        bool first = true;
        template <typename F>
        void operator()(const char* name, const F& field) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += name;
            out += "\":";
            AppendValue(out, field);
        }
    };
    static void AppendValue(std::string& out, const std::optional<std::string>& v) {
        if (v) AppendString(out, *v);
        else out += "null";
    }
    static void AppendValue(std::string& out, int32_t v) { out += std::to_string(v); }
    static void AppendValue(std::string& out, bool v) { out += v ? "true" : "false"; }
    template <typename T>
    static void AppendValue(std::string& out, const T& record) {
        AppendRecord(out, record);
    }
    template <typename T>
    static void AppendValue(std::string& out, const std::vector<T>& list) {
        out += '[';
        bool first = true;
        for (const T& element : list) {
            if (!first) out += ',';
            first = false;
            AppendRecord(out, element);
        }
        out += ']';
    }
    template <typename T>
    static void AppendValue(std::string& out, const std::vector<std::shared_ptr<T>>& list) {
        out += '[';
        bool first = true;
        for (const auto& element : list) {
            if (!element) continue;
            if (!first) out += ',';
            first = false;
            AppendRecord(out, *element);
        }
        out += ']';
    }
};

}  // namespace ht
