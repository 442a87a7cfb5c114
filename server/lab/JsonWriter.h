// A minimal JSON object writer for the lists, which write thousands of records per snapshot: fields go out
// in the order written, texts escaped, no tree built. Texts must be valid UTF-8 (the lab checks every input).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/JsonText.h"

namespace ht::lab {

using ht::AppendJsonString;

class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    JsonObjectWriter& Field(std::string_view name, std::string_view text);
    JsonObjectWriter& Field(std::string_view name, const char* text) { return Field(name, std::string_view(text)); }
    JsonObjectWriter& Field(std::string_view name, const std::string& text) {
        return Field(name, std::string_view(text));
    }
    JsonObjectWriter& Field(std::string_view name, int64_t number);
    JsonObjectWriter& Field(std::string_view name, int number) { return Field(name, static_cast<int64_t>(number)); }
    void Close() { out_ += '}'; }

private:
    void Name(std::string_view name);
    std::string& out_;
    bool first_ = true;
};

}  // namespace ht::lab
