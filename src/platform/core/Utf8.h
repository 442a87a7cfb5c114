// UTF-8 in one place: whether bytes are well-formed (no overlong forms, no encoded surrogates, nothing above
// U+10FFFF), decoding and encoding code points, and counting and cutting text by code points, so that an edit
// never splits a Cyrillic letter in two. The preferences file, the JSON reader, the text fields and the lab's
// server all use these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ht {

/// The length in bytes (1 to 4) of the well-formed character `text` starts with; 0 when it starts with bytes
/// that are not one, or is empty.
size_t Utf8CharLength(std::string_view text);
bool IsValidUtf8(std::string_view text);
/// The code points of a well-formed text, or nothing.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t codePoint);

/// The number of code points (continuation bytes are not counted).
size_t Utf8Length(std::string_view text);
/// The byte just past the code point that starts at `pos`.
size_t Utf8NextBoundary(std::string_view text, size_t pos);
/// Removes the last code point; nothing for "".
void Utf8PopBack(std::string& text);
/// The first `count` code points.
std::string_view Utf8Prefix(std::string_view text, size_t count);
/// Where to cut `text` to at most `maxBytes` bytes without splitting a character: `maxBytes` moved back to the
/// start of the character it falls in (by at most three bytes: a longer run of continuation bytes is not text
/// anyway), or the whole length when it fits.
size_t Utf8CutPoint(std::string_view text, size_t maxBytes);

}  // namespace ht
