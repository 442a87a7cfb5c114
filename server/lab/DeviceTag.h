// Device identifiers are credentials: logs and replies show only a salted hash of them.
#pragma once

#include <string>
#include <string_view>

namespace ht::lab {

// `hexDigits` hex digits (at most 16) of a 64-bit hash (FNV-1a, then mixed) of the salt and the identifier.
std::string DeviceTag(std::string_view salt, std::string_view deviceId, std::size_t hexDigits = 8);

}  // namespace ht::lab
