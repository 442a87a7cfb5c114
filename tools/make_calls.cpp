// Writes the placeholder phone calls, one a night (1 to 7) in each of the five languages: a voice-like babble
// through a phone line, its syllables, pitch and vowels drawn from a seed of the night and the language, so that
// every call sounds different and is the same on every run. 8-bit mono at 8 kHz keeps 35 calls small.
//   ht_make_calls ASSETS_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SoundSynth.h"
#include "platform/assets/WavWriter.h"

namespace {

using ht::tools::kPi;
using ht::tools::Noise;

constexpr int kRate = 8000;

struct Language {
    const char* code;
    double pitch;      // the speaker's voice, Hz
    double tempo;      // syllables a second
    uint32_t accent;   // which vowels the language leans on
};

constexpr Language kLanguages[] = {
    {"en", 112, 4.6, 0x1234}, {"pt", 124, 5.2, 0x2345}, {"ru", 104, 4.2, 0x3456},
    {"es", 132, 5.8, 0x4567}, {"uk", 118, 4.8, 0x5678},
};

// First and second formants of five vowels (a, e, i, o, u), Hz.
constexpr std::array<std::array<double, 2>, 5> kVowels{{{730, 1090}, {530, 1840}, {300, 2200}, {570, 840}, {320, 900}}};

// A two-pole resonator: the vocal tract's formant at `f` with bandwidth `bw`.
struct Resonator {
    double y1 = 0, y2 = 0;
    double Step(double x, double f, double bw) {
        const double r = std::exp(-kPi * bw / kRate);
        const double y = (1 - r) * x + 2 * r * std::cos(2 * kPi * f / kRate) * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Syllable {
    double start, length;
    int vowel;
    double pitchShift;
    bool fricative;  // starts with a hiss ("s", "sh", "f")
};

std::vector<int16_t> Call(const Language& language, int night) {
    Noise pick;
    pick.state = language.accent * 131u + static_cast<uint32_t>(night) * 7919u;
    auto uniform = [&pick] { return (pick.Next() + 1) / 2; };

    // Longer calls as the nights go on: the guy on the phone has more to say.
    const double seconds = 4.0 + 0.35 * night;
    std::vector<Syllable> syllables;
    double t = 0.15;
    while (t < seconds - 0.3) {
        const int words = 1 + static_cast<int>(uniform() * 4);
        for (int w = 0; w < words && t < seconds - 0.3; ++w) {
            const double length = (0.6 + 0.8 * uniform()) / language.tempo;
            const int vowel = static_cast<int>(language.accent >> (4 * (syllables.size() % 4)) & 0xf) % 5;
            syllables.push_back({t, length, uniform() < 0.6 ? vowel : static_cast<int>(uniform() * 5) % 5,
                                 (uniform() - 0.5) * 0.3, uniform() < 0.3});
            t += length;
        }
        t += 0.12 + 0.25 * uniform();  // a pause between phrases
    }

    Noise breath;
    breath.state = static_cast<uint32_t>(night) * 31u + language.accent;
    Resonator f1, f2, line;
    double phase = 0, lineLow = 0;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    size_t current = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        while (current + 1 < syllables.size() && time >= syllables[current + 1].start) ++current;
        double v = 0;
        if (!syllables.empty()) {
            const Syllable& s = syllables[current];
            const double u = (time - s.start) / s.length;
            if (u >= 0 && u < 1) {
                // Falling intonation over each phrase, a wobble on each syllable.
                const double f0 = language.pitch * (1 + s.pitchShift) * (1.1 - 0.2 * u) *
                                  (1 + 0.02 * std::sin(2 * kPi * 5.5 * time));
                phase += f0 / kRate;
                const double pulse = std::fmod(phase, 1.0) < 0.35 ? 1.0 : -0.54;  // a glottal buzz
                const auto& formants = kVowels[static_cast<size_t>(s.vowel)];
                const double env = std::sin(kPi * std::min(1.0, u * 1.15));
                double voiced = f1.Step(pulse, formants[0], 90) * 1.0 + f2.Step(pulse, formants[1], 120) * 0.6;
                if (s.fricative && u < 0.25) voiced = voiced * (u / 0.25) + 0.35 * breath.Next() * (1 - u / 0.25);
                v = 0.9 * env * voiced;
            }
        }
        // The line: a narrow band, as a phone has, and a little hum of its own.
        lineLow += 0.6 * (v - lineLow);
        const double band = line.Step(lineLow, 1400, 2400) * 2.2 + 0.01 * std::sin(2 * kPi * 50 * time);
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(band, -1.0, 1.0) * 32767));
    }
    return samples;
}

// 8-bit unsigned PCM: the loader takes any PCM WAV, and a voice on a phone line needs no more.
std::string EncodeWav8(const std::vector<int16_t>& samples) {
    std::string out = ht::EncodeWav16({}, kRate, 1);  // the 16-bit header, patched below
    auto put32 = [&out](size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b) out[at + b] = static_cast<char>(v >> (8 * b) & 0xff);
    };
    auto put16 = [&out](size_t at, uint16_t v) {
        out[at] = static_cast<char>(v & 0xff);
        out[at + 1] = static_cast<char>(v >> 8);
    };
    put32(28, kRate);  // bytes a second
    put16(32, 1);      // block align
    put16(34, 8);      // bits a sample
    for (int16_t s : samples) out.push_back(static_cast<char>(static_cast<uint8_t>((s >> 8) + 128)));
    put32(40, static_cast<uint32_t>(samples.size()));
    put32(4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    for (const Language& language : kLanguages) {
        for (int night = 1; night <= 7; ++night) {
            const std::string file = root + "/Audio/Calls/" + language.code + "/" + std::to_string(night) + ".wav";
            if (!ht::WriteBinaryFile(file, EncodeWav8(Call(language, night)))) return 1;
            std::printf("%s\n", file.c_str());
        }
    }
    return 0;
}
