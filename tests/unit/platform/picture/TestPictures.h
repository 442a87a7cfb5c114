// Good pictures for the decoder's tests (a PNG, a baseline or progressive JPEG of a known pattern), and the
// hostile fixtures under tests/fixtures/pictures/.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/picture/PictureEncoder.h"
#include "support/TestSupport.h"

namespace ht::test {

// A gradient with some structure, so that neither codec sees a flat picture.
inline std::vector<uint8_t> TestPixels(uint32_t width, uint32_t height, int channels) {
    std::vector<uint8_t> pixels(std::size_t(width) * height * channels);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(std::size_t(y) * width + x) * channels];
            p[0] = uint8_t(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = uint8_t(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = uint8_t((x ^ y) & 0xFF);
            if (channels == 4) p[3] = uint8_t(255 - (x & 0x7F));
        }
    return pixels;
}

inline std::string EncodePng(uint32_t width, uint32_t height, bool interlaced = false) {
    return PictureEncoder::Png(TestPixels(width, height, 4).data(), width, height, interlaced);
}

inline std::string EncodeJpeg(uint32_t width, uint32_t height, bool progressive = false, int quality = 85) {
    return PictureEncoder::Jpeg(TestPixels(width, height, 3).data(), width, height, quality, progressive);
}

inline std::string HostilePicture(const std::string& name) {
    std::ifstream in(SourceDir() + "/tests/fixtures/pictures/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace ht::test
