// The picture formats the game tells apart by their first bytes.
#pragma once

namespace ht {

enum class PictureFormat { Unknown, Png, Jpeg, Gif, Bmp, WebP };

}  // namespace ht
