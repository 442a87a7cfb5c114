#include "platform/net/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/assets/PictureHeader.h"
#include "platform/assets/Sprite.h"

namespace ht {

namespace {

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

std::optional<PictureCodec::Size> PictureCodec::ReadSize(std::string_view bytes) { return ReadPictureSize(bytes); }

SDL_Surface* PictureCodec::Decode(std::string_view bytes, std::string& error, const PictureLimits& limits) {
    PictureDecodeResult decoded = PictureDecoder::Decode(bytes, limits);
    if (!decoded.ok()) {
        error = std::move(decoded.error);
        return nullptr;
    }
    const DecodedPicture& picture = decoded.picture;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(picture.width), int(picture.height), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("There is no memory for the picture: ") + SDL_GetError();
        return nullptr;
    }
    const std::size_t stride = std::size_t(picture.width) * 4;
    for (uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + std::size_t(y) * surface->pitch,
                    picture.rgba.data() + y * stride, stride);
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
