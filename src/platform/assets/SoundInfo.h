// What a sound file says about itself without decoding it: enough to know a clip's length in a headless run,
// where there is no audio device to decode into.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ht {

struct SoundInfo {
    int sampleRate = 0;
    int channels = 0;
    /// Sample frames (one sample per channel) in the whole sound.
    uint64_t frames = 0;
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames) / sampleRate) : 0; }
};

/// A RIFF/WAVE file's format and data chunks; none for anything else or a truncated header.
std::optional<SoundInfo> ReadWavInfo(std::string_view bytes);
/// An Ogg Vorbis stream: the rate from its identification header, the frames from its last page's granule.
std::optional<SoundInfo> ReadOggVorbisInfo(std::string_view bytes);

}  // namespace ht
