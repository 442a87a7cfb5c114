// Whether bytes are well-formed UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
#pragma once

#include <string_view>

namespace ht {

bool IsValidUtf8(std::string_view text);

}  // namespace ht
