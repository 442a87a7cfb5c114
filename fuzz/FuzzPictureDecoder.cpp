// libFuzzer target: any bytes through the players' picture decoder, and through the decode of a JPEG straight to
// YUV planes. Each must end every input quickly with a picture within the limits or a reason, never crash, hang or
// take more memory than the limits allow.
// Seeds: corpus/picture_decoder/ (the hostile pictures that once got through, and two small good ones).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/picture/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ht::PictureLimits limits;
    // Small limits keep each run fast; every check is the same at any size.
    limits.maxWidth = limits.maxHeight = 1024;
    limits.maxPixels = 1024ull * 1024;
    limits.maxDecodedBytes = limits.maxPixels * 4;
    limits.maxWorkingBytes = 32ull * 1024 * 1024;
    limits.maxDecodeTime = std::chrono::milliseconds(500);
    const ht::PictureDecodeResult result =
        ht::PictureDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (result.ok()) {
        const ht::DecodedPicture& p = result.picture;
        if (p.width == 0 || p.height == 0 || p.width > limits.maxWidth || p.height > limits.maxHeight ||
            p.rgba.size() != std::size_t(p.width) * p.height * 4)
            std::abort();  // a picture outside its own limits got through
    } else if (result.error.empty()) {
        std::abort();  // a refusal must say why
    }
    const ht::PictureDecodeResult planar =
        ht::PictureDecoder::DecodeJpegPlanar(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (planar.ok()) {
        const ht::DecodedPicture& p = planar.picture;
        if (p.width == 0 || p.height == 0 || p.width % 2 || p.height % 2 || p.width > limits.maxWidth ||
            p.height > limits.maxHeight || p.planar.size() != std::size_t(p.width) * p.height * 3 / 2)
            std::abort();  // planes of a size they cannot have
    } else if (planar.error.empty()) {
        std::abort();
    }
    return 0;
}
