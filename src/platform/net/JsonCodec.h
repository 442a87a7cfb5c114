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
        Json json;
        if (!Parse(text, json, error)) return ReadResult::Rejected;
        if (json.is_null()) return ReadResult::Empty;
        if (!json.is_object()) {
            error = std::string("JSON reader: expected an object at the top level, found ") + json.type_name();
            return ReadResult::Rejected;
        }
        record.emplace();
        FromJson(json, *record);
        return ReadResult::Read;
    }

    template <typename T>
    static std::string Write(const T& record) {
        return ToJson(record).dump();
    }

    template <typename T>
    static void FromJson(const Json& json, T& record) {
        FieldReader reader{json};
        record.Fields(reader);
    }

    template <typename T>
    static Json ToJson(const T& record) {
        FieldWriter writer;
        const_cast<T&>(record).Fields(writer);  // the writer only reads the fields
        return std::move(writer.json);
    }

    /// Parses text; an empty text or blanks only gives null. False (and the parser's description) on bad JSON.
    static bool Parse(std::string_view text, Json& json, std::string& error);

private:
    struct FieldReader {
        const Json& json;
        template <typename F>
        void operator()(const char* name, F& field) {
            auto it = json.find(name);
            if (it != json.end()) ReadValue(*it, field);
        }
    };
    struct FieldWriter {
        Json json = Json::object();
        template <typename F>
        void operator()(const char* name, const F& field) {
            json[name] = WriteValue(field);
        }
    };

    static void ReadValue(const Json& j, std::optional<std::string>& v) {
        if (j.is_string()) v = j.get<std::string>();
    }
    static void ReadValue(const Json& j, int32_t& v) {
        if (j.is_number_unsigned()) {
            const auto n = j.get<uint64_t>();
            if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) v = static_cast<int32_t>(n);
        } else if (j.is_number_integer()) {
            const auto n = j.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
                v = static_cast<int32_t>(n);
        }
    }
    static void ReadValue(const Json& j, bool& v) {
        if (j.is_boolean()) v = j.get<bool>();
    }
    template <typename T>
    static void ReadValue(const Json& j, T& record) {
        if (j.is_object()) FromJson(j, record);
    }
    // Elements that are not objects are skipped: they cannot be a record.
    template <typename T>
    static void ReadValue(const Json& j, std::vector<T>& list) {
        if (j.is_object()) list.clear();
        if (!j.is_array()) return;
        list.clear();
        list.reserve(j.size());
        for (const Json& element : j) {
            if (!element.is_object()) continue;
            FromJson(element, list.emplace_back());
        }
    }
    template <typename T>
    static void ReadValue(const Json& j, std::vector<std::shared_ptr<T>>& list) {
        if (j.is_object()) list.clear();
        if (!j.is_array()) return;
        list.clear();
        list.reserve(j.size());
        for (const Json& element : j) {
            if (!element.is_object()) continue;
            auto record = std::make_shared<T>();
            FromJson(element, *record);
            list.push_back(std::move(record));
        }
    }

    static Json WriteValue(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
    static Json WriteValue(int32_t v) { return Json(v); }
    static Json WriteValue(bool v) { return Json(v); }
    template <typename T>
    static Json WriteValue(const T& record) {
        return ToJson(record);
    }
    template <typename T>
    static Json WriteValue(const std::vector<T>& list) {
        Json array = Json::array();
        for (const T& element : list) array.push_back(ToJson(element));
        return array;
    }
    template <typename T>
    static Json WriteValue(const std::vector<std::shared_ptr<T>>& list) {
        Json array = Json::array();
        for (const auto& element : list)
            if (element) array.push_back(ToJson(*element));
        return array;
    }
};

}  // namespace ht
