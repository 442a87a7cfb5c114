/*
 * Turns picture bytes into an SDL surface, and a sprite's pixels into JPEG bytes. Decoding lends
 * PictureDecoder a surface to fill, which then passes to the caller. Encoding has SDL_image write
 * to an in-memory stream whose callbacks append to a std::string. Both report failure through the
 * error parameter and an empty result.
 */
#include "platform/net/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/assets/PictureHeader.h"
#include "platform/assets/Sprite.h"

namespace ht {

namespace {

// Returns the number of items, not bytes: SDL takes a count smaller than asked for as a failed
// write.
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
    // The pixels are decoded straight into the surface (an RGBA32 surface's rows are width * 4 bytes).
    SDL_Surface* surface = nullptr;
    PictureDecodeResult decoded = PictureDecoder::Decode(bytes, limits, [&](uint32_t width, uint32_t height) -> uint8_t* {
        surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_RGBA32);
        // The decoder gets a bare pointer and no pitch, so rows must be packed: a width of 100
        // needs a pitch of exactly 400.
        if (surface && surface->pitch != int(width) * 4) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        return surface ? static_cast<uint8_t*>(surface->pixels) : nullptr;
    });
    if (!decoded.ok()) {
        // A failure can come after the surface was made; it is freed here because the caller gets
        // null.
        if (surface) SDL_FreeSurface(surface);
        error = std::move(decoded.error);
        return nullptr;
    }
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
    // The stream borrows this local string. The 1 passed to the save call makes SDL_image close
    // the stream, so CloseWriter has run before the string is returned.
    writer->hidden.unknown.data1 = &out;
    // JPEG has no alpha: the encoder takes the colour channels.
    if (IMG_SaveJPG_RW(sprite.surface(), writer, 1, quality) != 0) {
        error = std::string("JPEG encoding failed: ") + IMG_GetError();
        out.clear();
    }
    return out;
}

}  // namespace ht
