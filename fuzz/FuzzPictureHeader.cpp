// The picture header reader on any bytes: it reads only what is there and never gives a negative size.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/assets/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = ht::ReadPictureSize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (picture && (picture->width < 0 || picture->height < 0)) std::abort();
    return 0;
}
