// Counting and cutting UTF-8 text by code points, so that an edit never splits a Cyrillic letter in two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ht {

/// The number of code points (continuation bytes are not counted).
size_t Utf8Length(std::string_view text);
/// The byte just past the code point that starts at `pos`.
size_t Utf8NextBoundary(std::string_view text, size_t pos);
/// Removes the last code point; nothing for "".
void Utf8PopBack(std::string& text);
/// The first `count` code points.
std::string_view Utf8Prefix(std::string_view text, size_t count);

}  // namespace ht
