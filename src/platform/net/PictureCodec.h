// Picture bytes in and out: the size a picture declares in its header (read before anything is decoded, so an
// oversized picture is refused cheaply), decoding into a surface, and JPEG encoding of a sprite's pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/PictureHeader.h"

struct SDL_Surface;

namespace ht {

class Sprite;

class PictureCodec {
public:
    using Size = PictureSize;
    /// The dimensions from a PNG, JPEG, GIF or BMP header; none for other or damaged data.
    static std::optional<Size> ReadSize(std::string_view bytes);
    /// Decodes the bytes; null (and `error`) when SDL_image cannot.
    static SDL_Surface* Decode(std::string_view bytes, std::string& error);
    /// The sprite's pixels as a JPEG file at `quality` (0 to 100); empty (and `error`) on failure.
    static std::string EncodeJpeg(const Sprite& sprite, int quality, std::string& error);
};

}  // namespace ht
