#include "platform/net/JsonCodec.h"

namespace ht {

bool JsonCodec::Parse(std::string_view text, Json& json, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        json = nullptr;
        return true;
    }
    try {
        json = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace ht
