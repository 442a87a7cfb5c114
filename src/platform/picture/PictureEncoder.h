// Pixels to PNG (libspng) or JPEG (libjpeg-turbo) bytes, the decoder's counterpart: the tests', benchmarks'
// and fixture makers' pictures are made with it.
#pragma once

#include <cstdint>
#include <string>

namespace ht {

class PictureEncoder {
public:
    /// RGBA rows of width * 4 bytes; empty on failure.
    static std::string Png(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, bool interlaced = false);
    /// RGB rows of width * 3 bytes at `quality` (0 to 100); empty on failure.
    static std::string Jpeg(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height, int quality,
                            bool progressive = false);
};

}  // namespace ht
