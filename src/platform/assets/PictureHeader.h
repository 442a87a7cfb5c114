// The format and size a picture declares in its header, read without decoding it: a sprite knows its size before
// its pixels are needed, an oversized download is refused cheaply, and the lab's server checks an upload before
// it decodes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/picture/PictureFormat.h"

namespace ht {

struct PictureSize {
    int64_t width = 0, height = 0;
    PictureFormat format = PictureFormat::Png;
};

/// The format and dimensions from a PNG, JPEG, GIF (its first frame's) or BMP header; none for other or damaged
/// data.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace ht
