// The largest picture a player sends to the lab. The game scales what it uploads to fit and the lab server
// accepts up to these, so that a picture the game sends is one the server takes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ht {

struct LabPictureLimits {
    static constexpr std::uint32_t kUploadSide = 2048;                 // the game's longest side
    static constexpr std::uint64_t kMaxPixels = 4096ull * 4096;        // what the server decodes
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;          // one uploaded file
};

}  // namespace ht
