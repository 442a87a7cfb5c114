#include "platform/net/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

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
