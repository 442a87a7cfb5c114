// The sound header readers (WAVE and Ogg Vorbis) on any bytes: they read only what is there, and a sound they
// accept has a rate and a length that is a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/assets/SoundInfo.h"

namespace {
void CheckSound(const std::optional<ht::SoundInfo>& info) {
    if (info && (info->sampleRate <= 0 || !std::isfinite(info->Seconds()) || info->Seconds() < 0)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckSound(ht::ReadWavInfo(bytes));
    CheckSound(ht::ReadOggVorbisInfo(bytes));
    return 0;
}
