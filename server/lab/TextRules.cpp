#include "TextRules.h"

#include <limits>

namespace ht::lab {

TextProblem CheckText(std::string_view text, std::size_t maxLength, bool required, bool multiLine) {
    if (text.empty()) return required ? TextProblem::Missing : TextProblem::None;
    // A text far over the limit is refused before it is decoded: a character takes at most four bytes.
    if (text.size() > maxLength * 4) return TextProblem::TooLong;
    auto points = DecodeUtf8(text);
    if (!points) return TextProblem::InvalidUtf8;
    if (points->size() > maxLength) return TextProblem::TooLong;
    for (char32_t point : *points) {
        bool lineBreak = point == U'\n' || point == U'\r' || point == U'\t';
        if ((point < 0x20 && !(multiLine && lineBreak)) || (point >= 0x7F && point < 0xA0)) {
            return TextProblem::ControlCharacter;
        }
    }
    return TextProblem::None;
}

namespace {

bool IsNameLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
    if (c >= 0xC0 && c <= 0x17F) return c != 0xD7 && c != 0xF7;  // Latin-1 letters, Latin Extended-A
    if (c >= 0x400 && c <= 0x45F) return true;                     // Cyrillic, Ukrainian letters included
    return c == 0x490 || c == 0x491;                               // Ґ ґ
}

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs upper and lower case as neighbours; the parity of the upper case flips twice.
    bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x490) return 0x491;
    return c;
}

}  // namespace

std::optional<std::string> CheckUsername(std::string_view name, const UsernameRules& rules) {
    if (name.empty()) return "Enter a user name";
    if (name.size() > rules.maxLength * 4) return "User name is too long";
    auto points = DecodeUtf8(name);
    if (!points) return "User name is not valid text";
    if (points->size() < rules.minLength) return "User name is too short";
    if (points->size() > rules.maxLength) return "User name is too long";
    for (char32_t c : *points) {
        bool extra = c < 0x80 && rules.extraCharacters.find(static_cast<char>(c)) != std::string::npos;
        if (!IsNameLetter(c) && !extra) {
            return "User name may only contain letters, digits and " + rules.extraCharacters;
        }
    }
    return std::nullopt;
}

std::string UsernameKey(std::string_view name) {
    std::string key;
    if (auto points = DecodeUtf8(name)) {
        for (char32_t c : *points) AppendUtf8(key, FoldCase(c));
    }
    return key;
}

bool IsValidDeviceId(std::string_view deviceId) {
    if (deviceId.empty() || deviceId.size() > 128) return false;
    for (char c : deviceId) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.' || c == ':';
        if (!ok) return false;
    }
    return true;
}

std::optional<int64_t> ParseId(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return value;
}

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace ht::lab
