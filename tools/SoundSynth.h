// What the sound generators share: noise that is the same on every machine, and a formula rendered to 16-bit
// samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/assets/WavWriter.h"

namespace ht::tools {

inline constexpr double kPi = 3.14159265358979323846;

/// The content folder every generator takes as its one argument; null, after a usage line, without it.
inline const char* AssetsDirArgument(int argc, char** argv) {
    if (argc == 2) return argv[1];
    std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
    return nullptr;
}

// A tiny linear congruential generator.
struct Noise {
    uint32_t state = 12345;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2 - 1;
    }
};

/// `seconds` of the wave (values in -1..1, clamped) at `rate` samples a second.
inline std::vector<int16_t> Render(double seconds, int rate, const std::function<double(double t)>& wave) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(wave(static_cast<double>(i) / rate), -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return samples;
}

/// A sound file to write, under the content folder.
struct SoundOutput {
    const char* path;
    std::vector<int16_t> samples;
};

/// Writes each sound as a mono WAV under `root`, naming every file written; false at the first failure.
inline bool WriteSounds(const std::string& root, const std::vector<SoundOutput>& outputs, int rate) {
    for (const auto& o : outputs) {
        const std::string file = root + "/" + o.path;
        if (!WriteBinaryFile(file, EncodeWav16(o.samples, rate, 1))) return false;
        std::printf("%s\n", file.c_str());
    }
    return true;
}

}  // namespace ht::tools
