// The size a picture declares in its header, read without decoding it: a sprite knows its size before its pixels
// are needed, and an oversized download is refused cheaply.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ht {

struct PictureSize {
    int64_t width = 0, height = 0;
};

/// The dimensions from a PNG, JPEG, GIF or BMP header; none for other or damaged data.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace ht
