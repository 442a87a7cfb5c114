// Picture bytes in and out: the size a picture declares in its header (read before anything is decoded, so an
// oversized picture is refused cheaply), decoding a player's picture into a surface (PNG or JPEG only, within
// limits, never by SDL_image's guesswork), and JPEG encoding of a sprite's pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/PictureHeader.h"
#include "platform/picture/PictureDecoder.h"

struct SDL_Surface;

namespace ht {

class Sprite;

class PictureCodec {
public:
    using Size = PictureSize;
    /// The dimensions from a PNG, JPEG, GIF or BMP header; none for other or damaged data.
    static std::optional<Size> ReadSize(std::string_view bytes);
    /// Decodes a PNG or JPEG within the limits into an RGBA32 surface; null (and `error`, a sentence) otherwise.
    /// Safe on any thread.
    static SDL_Surface* Decode(std::string_view bytes, std::string& error, const PictureLimits& limits = {});
    /// The sprite's pixels as a JPEG file at `quality` (0 to 100); empty (and `error`) on failure.
    static std::string EncodeJpeg(const Sprite& sprite, int quality, std::string& error);
};

}  // namespace ht
