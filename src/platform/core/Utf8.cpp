/*
 * Checks, converts and cuts UTF-8 text. Utf8CharLength holds the strict rules, and both
 * IsValidUtf8 and DecodeUtf8 step through text with it. The counting and cutting functions look
 * only at which bytes are continuation bytes, so they accept malformed text without reporting it.
 */
#include "platform/core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace ht {

size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 are left out because they could only encode values below 0x80. The narrowed
    // second-byte ranges work alike: E0 9F BF would be U+07FF, which fits in two bytes, and 9F is
    // below the low limit A0, so the result is 0.
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) length = 3, low = 0xA0;
    else if (c == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) length = 3;
    else if (c == 0xF0) length = 4, low = 0x90;
    else if (c == 0xF4) length = 4, high = 0x8F;  // nothing above U+10FFFF
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else return 0;
    // Has to precede the reads below, which would run past the end of a truncated character.
    if (text.size() < length) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII eight bytes at a time: most of what we store.
        if (text.size() - i >= 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            // Tests the top bit of all eight bytes at once, so byte order does not matter. A block
            // with any non-ASCII byte falls through to the single-character step.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    // Each code point takes at least one byte, so this is enough room.
    points.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharLength(text.substr(i));
        if (length == 0) return std::nullopt;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The mask keeps the lead byte's payload bits, and each further byte adds six. For D0 96:
        // 0xD0 & 0x1F is 0x10, shifted to 0x400, and 0x16 makes it 0x416.
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

void AppendUtf8(std::string& text, char32_t point) {
    // The value is not checked: a surrogate would be written as three bytes that IsValidUtf8
    // rejects, so callers pass valid code points.
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

size_t Utf8NextBoundary(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    // Steps once before scanning, so the position advances even from the middle of a character.
    ++pos;
    while (pos < text.size() && IsContinuation(text[pos])) ++pos;
    return pos;
}

void Utf8PopBack(std::string& text) {
    // For 61 D0 96, end moves from 3 to 2 past the continuation byte, and the resize to 1 drops
    // the lead byte too.
    size_t end = text.size();
    while (end > 0 && IsContinuation(text[end - 1])) --end;
    // A run of stray continuation bytes with no lead byte goes as one piece.
    text.resize(end > 0 ? end - 1 : 0);
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t pos = 0;
    // A count beyond the text's length gives the whole text.
    for (size_t i = 0; i < count && pos < text.size(); ++i) pos = Utf8NextBoundary(text, pos);
    return text.substr(0, pos);
}

size_t Utf8CutPoint(std::string_view text, size_t maxBytes) {
    if (maxBytes >= text.size()) return text.size();
    // For 61 D0 96 and a limit of 2, byte 2 is a continuation byte and byte 1 is a lead, so the
    // cut is at 1. The second condition keeps the index from going below zero.
    for (size_t back = 0; back <= 3 && back <= maxBytes; ++back)
        if (!IsContinuation(text[maxBytes - back])) return maxBytes - back;
    // Reached when no character start was found within reach; the limit is then used as it is.
    return maxBytes;
}

}  // namespace ht
