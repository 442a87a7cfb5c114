// The creation screen's work on the main thread: scaling a picture from an address to the card size, and the
// frame in which Publish is pressed with a large photo chosen (the upload scales and encodes it before it goes).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <random>

#include "LoopbackLab.h"
#include "lab/ImagePicker.h"
#include "lab/QornApi.h"

namespace hollowtide {
namespace {

// A photo-like picture: noise over a gradient, so that neither the sampling nor the JPEG has it easy.
ht::SpritePtr Photo(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(3);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const auto n = static_cast<std::uint8_t>(random() & 63);
            row[x * 4 + 0] = static_cast<std::uint8_t>(x * 191 / w + n);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 191 / h + n);
            row[x * 4 + 2] = n;
            row[x * 4 + 3] = 255;
        }
    }
    return std::make_shared<ht::Sprite>(s, "");
}

void BM_ResizeTexture(benchmark::State& state) {
    const ht::SpritePtr source = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(ImagePicker::ResizeTexture(*source, 360, 480, error));
    }
}
BENCHMARK(BM_ResizeTexture)->Args({1920, 1080})->Args({4096, 4096})->Unit(benchmark::kMillisecond);

// The frame of the tap: CreateAnimatronic runs to its request at once, so the scaling and the JPEG encoding of
// the chosen photo land in that frame.
void BM_PublishFrame(benchmark::State& state) {
    bench::LoopbackLab lab;
    const ht::SpritePtr photo = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        bool done = false;
        const auto start = std::chrono::steady_clock::now();
        lab.HostComponent().StartRoutine(QornApi::CreateAnimatronic("Bench", "A photo", "English", photo,
                                                                    [&](QornApi::Text, bool) { done = true; }));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        while (!done) lab.Frame();
    }
}
BENCHMARK(BM_PublishFrame)->Args({1024, 768})->Args({4096, 3072})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtide
