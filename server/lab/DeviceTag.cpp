#include "DeviceTag.h"

#include <cstdint>

namespace ht::lab {

std::string DeviceTag(std::string_view salt, std::string_view deviceId, std::size_t hexDigits) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&](std::string_view text) {
        for (char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    mix(salt);
    mix(std::string_view("\0", 1));
    mix(deviceId);
    // FNV alone barely changes its high bits for a change in the last byte; a finaliser spreads it.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string tag;
    for (std::size_t i = 0; i < hexDigits && i < 16; ++i) tag += kDigits[(hash >> (60 - 4 * i)) & 0xF];
    return tag;
}

}  // namespace ht::lab
