/*
 * Finds code point boundaries by skipping continuation bytes, without checking that the text is
 * valid UTF-8.
 */
#include "platform/ui/Utf8.h"

namespace ht {

namespace {
// Continuation bytes have the top bits 10, so a two-byte Cyrillic letter counts once, by its lead
// byte.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

size_t Utf8NextBoundary(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    // The first byte is passed unexamined, so a call inside the text always advances.
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos])) ++pos;
    return pos;
}

void Utf8PopBack(std::string& text) {
    size_t end = text.size();
    while (end > 0 && IsContinuation(text[end - 1])) --end;
    // A run of stray continuation bytes with no lead byte goes as one piece.
    text.resize(end > 0 ? end - 1 : 0);
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) pos = Utf8NextBoundary(text, pos);
    return text.substr(0, pos);
}

}  // namespace ht
