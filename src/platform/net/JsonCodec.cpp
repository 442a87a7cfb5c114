/*
 * Builds generic JSON values from text, turning the library's parse exceptions into a false result
 * with a message.
 */
#include "platform/net/JsonCodec.h"

#include "platform/core/JsonText.h"

namespace ht {

bool JsonCodec::Parse(std::string_view text, Json& json, std::string& error) {
    if (IsBlank(text)) {
        json = nullptr;
        return true;
    }
    try {
        // When parsing throws, the assignment never happens, so `json` keeps its earlier value.
        json = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
}

void JsonCodec::AppendString(std::string& out, std::string_view text) { AppendJsonString(out, text); }

}  // namespace ht
