/*
 * Appends directly to the caller's string, which must outlive the writer; Name puts a comma before
 * each field but the first, and Close must end the object.
 */
#include "JsonWriter.h"

namespace ht::lab {

void JsonObjectWriter::Name(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonString(out_, name);
    out_ += ':';
}

JsonObjectWriter& JsonObjectWriter::Field(std::string_view name, std::string_view text) {
    Name(name);
    AppendJsonString(out_, text);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Field(std::string_view name, int64_t number) {
    Name(name);
    out_ += std::to_string(number);
    return *this;
}

}  // namespace ht::lab
