#include "lab/ListReply.h"

#include "platform/net/JsonCodec.h"

namespace hollowtide {

std::string_view WithoutByteOrderMark(std::string_view body) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    return body;
}

bool IsOneJsonValue(std::string_view text, std::string& error) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t at = 0;
    while (at < text.size() && blank(text[at])) ++at;
    if (at == text.size()) return true;  // nothing: the reader says so
    // Brackets are counted outside strings only; whether they match is the reader's business.
    int depth = 0;
    bool inString = false;
    do {
        const char c = text[at++];
        if (inString) {
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth < 0) return true;  // not JSON at all: the reader says why
        } else if (depth == 0 && (blank(c) || c == ',' || c == ':')) {
            --at;  // the end of a number or word at the top level
            break;
        }
    } while (at < text.size() && (depth > 0 || inString));
    while (at < text.size() && blank(text[at])) ++at;
    if (at < text.size()) {
        error = "JSON reader: the reply goes on after its value, at byte " + std::to_string(at);
        return false;
    }
    return true;
}

void DropRecordsWithoutId(std::string_view json, std::vector<AnimatronicInfoPtr>& items) {
    // Only a record that reads as id 0 may lack a numeric id: the text is looked at again for those alone.
    bool anyZero = false;
    for (const AnimatronicInfoPtr& record : items) anyZero |= record && record->id == 0;
    if (!anyZero) return;
    ht::JsonCodec::Json document;
    std::string error;
    if (!ht::JsonCodec::Parse(json, document, error) || !document.is_object() || !document.contains("items") ||
        !document["items"].is_array()) {
        return;
    }
    std::vector<AnimatronicInfoPtr> kept;
    std::size_t next = 0;  // the reader made one record for each object in the array, in order
    for (const auto& element : document["items"]) {
        if (!element.is_object() || next >= items.size()) continue;
        AnimatronicInfoPtr record = items[next++];
        const auto id = element.find("id");
        const bool numeric = id != element.end() && id->is_number_integer() && id->get<int64_t>() == record->id;
        if (numeric || record->id != 0) kept.push_back(std::move(record));
    }
    items = std::move(kept);
}

}  // namespace hollowtide
