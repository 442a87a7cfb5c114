// Writes the placeholder sounds of the game's content folder: short, quiet, 16-bit PCM WAV files made from
// simple formulas, the same bytes on every run.
//   ht_make_sounds ASSETS_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SoundSynth.h"
#include "platform/assets/WavWriter.h"

namespace {

constexpr int kRate = 44100;
using ht::tools::kPi;
using ht::tools::Noise;

std::vector<int16_t> Render(double seconds, const std::function<double(double t)>& wave) {
    return ht::tools::Render(seconds, kRate, wave);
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
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    if (!ht::tools::WriteSounds(root, {{"Audio/ui/click.wav", Click()}}, kRate)) return 1;
    return 0;
}
