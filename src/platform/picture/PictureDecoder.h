// Players' pictures, from bytes nobody vouches for to RGBA pixels: the game's downloads and the lab server's
// uploads both come through here. The bytes alone pick the format and only that format's decoder runs; PNG and
// JPEG are accepted, every other format is refused by name. Every size is checked, in 64-bit arithmetic, before
// any memory is taken for it, and a decode that runs too long or reads too many JPEG scans is stopped.
// No SDL here: the server's worker threads and the game's decoding thread call it alike.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture/PictureFormat.h"

namespace ht {


struct PictureLimits {
    std::uint64_t maxInputBytes = 16ull * 1024 * 1024;
    std::uint32_t maxWidth = 4096;
    std::uint32_t maxHeight = 4096;
    std::uint64_t maxPixels = 4096ull * 4096;
    std::uint64_t maxDecodedBytes = 4096ull * 4096 * 4;  // the RGBA pixels handed back
    std::uint64_t maxWorkingBytes = 192ull * 1024 * 1024;  // the decoder's own buffers (a progressive JPEG's)
    std::uint32_t maxChunkBytes = 4u * 1024 * 1024;  // one PNG chunk, and all kept ancillary chunks together
    int maxJpegScans = 64;  // a photo has at most a dozen; a repeated scan is an attack
    std::chrono::milliseconds maxDecodeTime{3000};
};

// Why a picture was refused, so that each caller can word it for its own reader.
enum class PictureProblem { None, NotAPicture, FormatRefused, TooLarge, Damaged, TooSlow };

struct DecodedPicture {
    PictureFormat format = PictureFormat::Unknown;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * 4 bytes a row, top row first
    std::vector<std::uint8_t> planar;  // DecodeJpegPlanar's: IYUV, the Y plane, then U and V at half size
};

struct PictureDecodeResult {
    DecodedPicture picture;
    PictureProblem problem = PictureProblem::None;
    std::string error;  // a sentence for the player; empty on success
    bool ok() const { return problem == PictureProblem::None; }
};

class PictureDecoder {
public:
    /// The format the leading bytes announce.
    static PictureFormat FormatOf(std::string_view bytes);
    static const char* FormatName(PictureFormat format);
    /// Where the pixels may go instead of DecodedPicture::rgba: asked once, after every check passed, for a
    /// buffer of width * height * 4 bytes (rows of width * 4); null gives up.
    using PixelBuffer = std::function<std::uint8_t*(std::uint32_t width, std::uint32_t height)>;
    /// Decodes PNG or JPEG bytes within the limits; anything else is refused with a reason.
    static PictureDecodeResult Decode(std::string_view bytes, const PictureLimits& limits,
                                      const PixelBuffer& into = {});
    /// A JPEG with even sides straight to planar YUV (IYUV) in the full range of its own YCbCr, for a renderer that
    /// draws such textures: no RGBA pixels are made (a third of the memory, and no colour conversion). Within the
    /// same limits; anything but such a JPEG is refused.
    static PictureDecodeResult DecodeJpegPlanar(std::string_view bytes, const PictureLimits& limits);
};

}  // namespace ht
