// Writes the placeholder sounds of the game's content folder: short, quiet, 16-bit PCM WAV files made from
// simple formulas, the same bytes on every run.
//   ht_make_sounds ASSETS_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/WavWriter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A tiny linear congruential generator: noise that is the same on every machine.
struct Noise {
    uint32_t state = 12345;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2 - 1;
    }
};

std::vector<int16_t> Render(double seconds, const std::function<double(double t)>& wave) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(wave(static_cast<double>(i) / kRate), -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return samples;
}

// A button click: a snap of noise and a high tick, gone in 40 ms.
std::vector<int16_t> Click() {
    Noise noise;
    return Render(0.04, [&](double t) {
        const double snap = noise.Next() * std::exp(-t * 400);
        const double tick = std::sin(2 * kPi * 2400 * t) * std::exp(-t * 150);
        return 0.35 * snap + 0.3 * tick;
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    struct Output {
        const char* path;
        std::vector<int16_t> samples;
    };
    const Output outputs[] = {{"Audio/ui/click.wav", Click()}};
    for (const auto& o : outputs) {
        const std::string file = root + "/" + o.path;
        if (!ht::WriteBinaryFile(file, ht::EncodeWav16(o.samples, kRate, 1))) return 1;
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
