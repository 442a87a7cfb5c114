#include "platform/net/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "platform/assets/Sprite.h"

namespace ht {

namespace {

uint32_t Be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint32_t Le16(const unsigned char* p) { return (uint32_t(p[1]) << 8) | p[0]; }
int32_t Le32(const unsigned char* p) {
    return static_cast<int32_t>(Le16(p) | (Le16(p + 2) << 16));
}

std::optional<PictureCodec::Size> JpegSize(const unsigned char* p, std::size_t n) {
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
            return PictureCodec::Size{Be16(p + i + 7), Be16(p + i + 5)};
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        i += 2 + length;
    }
    return std::nullopt;
}


size_t WriteToString(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(context->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}

int CloseWriter(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

void InitImageOnce() {
    static bool done = (IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG), true);
    (void)done;
}

}  // namespace

std::optional<PictureCodec::Size> PictureCodec::ReadSize(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0)
        return Size{Be32(p + 16), Be32(p + 20)};
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) return JpegSize(p, n);
    if (n >= 10 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return Size{Le16(p + 6), Le16(p + 8)};
    if (n >= 26 && p[0] == 'B' && p[1] == 'M')
        return Size{std::llabs(int64_t(Le32(p + 18))), std::llabs(int64_t(Le32(p + 22)))};
    return std::nullopt;
}

SDL_Surface* PictureCodec::Decode(std::string_view bytes, std::string& error) {
    InitImageOnce();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!surface) error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return surface;
}

std::string PictureCodec::EncodeJpeg(const Sprite& sprite, int quality, std::string& error) {
    InitImageOnce();
    std::string out;
    if (!sprite.surface()) {
        error = "the picture has no pixels";
        return out;
    }
    SDL_RWops* writer = SDL_AllocRW();
    if (!writer) {
        error = SDL_GetError();
        return out;
    }
    writer->type = SDL_RWOPS_UNKNOWN;
    writer->write = WriteToString;
    writer->close = CloseWriter;
    writer->hidden.unknown.data1 = &out;
    // JPEG has no alpha: the encoder takes the colour channels.
    if (IMG_SaveJPG_RW(sprite.surface(), writer, 1, quality) != 0) {
        error = std::string("JPEG encoding failed: ") + IMG_GetError();
        out.clear();
    }
    return out;
}

}  // namespace ht
