#include "platform/net/JsonRecordReader.h"

#include <simdjson.h>

#include "platform/net/JsonDiagnosis.h"

namespace ht::jsonread {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Deeper than any record we read; a hostile reply of ten thousand '[' must not run the stack dry.
constexpr size_t MaxDepth = 512;

void Feed(element value, Sink& sink, std::string_view name);

void FeedObject(simdjson::dom::object object, Sink& sink) {
    for (const simdjson::dom::key_value_pair member : object) Feed(member.value, sink, member.key);
}

// A member's or element's value, in text order. Numbers that are not integers of 64 bits, and nulls, are
// valid values that no field takes.
void Feed(element value, Sink& sink, std::string_view name) {
    switch (value.type()) {
        case element_type::OBJECT:
            if (std::unique_ptr<Sink> child = sink.Object(name)) FeedObject(value.get_object().value_unsafe(), *child);
            break;
        case element_type::ARRAY:
            if (std::unique_ptr<Sink> child = sink.Array(name)) {
                const simdjson::dom::array array = value.get_array().value_unsafe();
                for (const element item : array) Feed(item, *child, {});
            }
            break;
        case element_type::STRING: {
            std::string text(value.get_string().value_unsafe());
            sink.String(name, text);
            break;
        }
        case element_type::INT64: sink.Integer(name, value.get_int64().value_unsafe()); break;
        case element_type::BOOL: sink.Bool(name, value.get_bool().value_unsafe()); break;
        case element_type::UINT64:
        case element_type::DOUBLE:
        case element_type::NULL_VALUE: break;
    }
}

const char* TypeName(element_type type) {
    switch (type) {
        case element_type::OBJECT: return "object";
        case element_type::ARRAY: return "array";
        case element_type::STRING: return "string";
        case element_type::BOOL: return "boolean";
        case element_type::NULL_VALUE: return "null";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: break;
    }
    return "number";
}

// simdjson reads the text whole (checking UTF-8 and the grammar) before anything reaches the sinks, so a bad
// text leaves them untouched.
simdjson::error_code Read(std::string_view text, Sink& root, std::string& topLevel) {
    // A UTF-8 byte order mark in front is allowed; simdjson does not expect one.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    simdjson::dom::parser parser;
    if (const auto error = parser.allocate(text.size(), MaxDepth)) return error;
    const simdjson::padded_string padded(text);
    element document;
    if (const auto error = parser.parse(padded).get(document)) return error;
    topLevel = TypeName(document.type());
    // Only an object at the top is a record: anything else was checked and is passed over.
    if (document.type() == element_type::OBJECT) FeedObject(document.get_object().value_unsafe(), root);
    return simdjson::SUCCESS;
}

}  // namespace

bool Parse(std::string_view text, Sink& root, std::string& topLevel, std::string& error) {
    const simdjson::error_code refused = Read(text, root, topLevel);
    if (!refused) return true;
    Diagnosis diagnosis = Diagnose(text);
    topLevel = diagnosis.topLevel;
    if (!diagnosis.error.empty()) {
        error = std::move(diagnosis.error);
        return false;
    }
    // Good JSON that simdjson refuses: integers beyond 64 bits, which no field takes. Written as zeros of the
    // same length ("0e000", a number simdjson reads as a double), the rest of the text reads as it is.
    if (!diagnosis.wideIntegers.empty()) {
        std::string copy(text);
        for (const auto& [at, length] : diagnosis.wideIntegers) {
            const size_t digits = copy[at] == '-' ? at + 1 : at;
            copy.replace(digits, at + length - digits, std::string(at + length - digits, '0'));
            copy[digits + 1] = 'e';
        }
        if (!Read(copy, root, topLevel)) return true;
    }
    error = std::string("JSON reader: ") + simdjson::error_message(refused);
    return false;
}

}  // namespace ht::jsonread
