#include "platform/assets/PictureHeader.h"

#include <cstdlib>
#include <cstring>

namespace ht {

namespace {

uint32_t Be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint32_t Le16(const unsigned char* p) { return (uint32_t(p[1]) << 8) | p[0]; }
int32_t Le32(const unsigned char* p) {
    return static_cast<int32_t>(Le16(p) | (Le16(p + 2) << 16));
}

std::optional<PictureSize> JpegSize(const unsigned char* p, std::size_t n) {
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return std::nullopt;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const std::size_t length = Be16(p + i + 2);
        if (length < 2) return std::nullopt;
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > n) return std::nullopt;
            return PictureSize{Be16(p + i + 7), Be16(p + i + 5), PictureFormat::Jpeg};
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        i += 2 + length;
    }
    return std::nullopt;
}

// The first frame's size: a decoder makes a picture of the frame, whatever the screen descriptor says.
std::optional<PictureSize> GifSize(const unsigned char* p, std::size_t n) {
    const unsigned char packed = p[10];
    std::size_t i = 13;
    if (packed & 0x80) i += 3 * (std::size_t(2) << (packed & 7));  // the global colour table
    while (i < n) {
        if (p[i] == ',') {
            if (i + 9 > n) return std::nullopt;
            return PictureSize{Le16(p + i + 5), Le16(p + i + 7), PictureFormat::Gif};
        }
        if (p[i] != '!' || i + 2 > n) return std::nullopt;  // the trailer, or not a GIF block
        i += 2;
        // An extension's data: sub-blocks, each led by its length, up to an empty one.
        while (i < n && p[i] != 0) i += 1 + std::size_t(p[i]);
        ++i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0)
        return PictureSize{Be32(p + 16), Be32(p + 20), PictureFormat::Png};
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) return JpegSize(p, n);
    if (n >= 13 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) return GifSize(p, n);
    if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
        // An OS/2 bitmap's 12-byte core header holds 16-bit sizes; every later header 32-bit ones, the height
        // negative when the rows are stored top-down.
        if (Le32(p + 14) == 12) return PictureSize{Le16(p + 18), Le16(p + 20), PictureFormat::Bmp};
        return PictureSize{std::llabs(int64_t(Le32(p + 18))), std::llabs(int64_t(Le32(p + 22))), PictureFormat::Bmp};
    }
    return std::nullopt;
}

}  // namespace ht
