// Players' pictures: decoding a 4096 x 4096 JPEG and PNG the old way (SDL_image on the calling thread) and
// through the picture decoder, and the longest frame while twelve pictures load.
// Peak memory per case: /usr/bin/time -v build/bin/bench_picture --benchmark_filter=NAME
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/net/PictureCodec.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/ui/Image.h"

namespace {

using namespace ht;

// A photo-like picture: gradients with some texture, so that neither codec has it easy.
std::vector<uint8_t> Pixels(uint32_t side, int channels) {
    std::vector<uint8_t> pixels(std::size_t(side) * side * channels);
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &pixels[(std::size_t(y) * side + x) * channels];
            p[0] = uint8_t((x >> 4) + (noise >> 29));
            p[1] = uint8_t((y >> 4) + (noise >> 28 & 3));
            p[2] = uint8_t(((x + y) >> 5) ^ (noise >> 30));
            if (channels == 4) p[3] = 255;
        }
    return pixels;
}

std::string Jpeg(uint32_t side) { return PictureEncoder::Jpeg(Pixels(side, 3).data(), side, side, 85); }
std::string Png(uint32_t side) { return PictureEncoder::Png(Pixels(side, 4).data(), side, side); }

// Made once and kept in the temporary folder, so that a later run's peak memory is the decoding's alone.
std::string Cached(const std::string& name, std::string (*make)(uint32_t)) {
    const auto path = std::filesystem::temp_directory_path() / ("ht-bench-" + name);
    if (std::ifstream in{path, std::ios::binary}) return std::string(std::istreambuf_iterator<char>(in), {});
    std::string bytes = make(4096);
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}

const std::string& Picture(bool png) {
    static const std::string jpeg = Cached("4096.jpg", Jpeg), pngBytes = Cached("4096.png", Png);
    return png ? pngBytes : jpeg;
}

// Reading the cached pictures alone: the baseline of the peak memory figures.
void BM_ReadOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Picture(state.range(0)).data());
}
BENCHMARK(BM_ReadOnly)->Arg(0)->Arg(1);

// The old way: SDL_image's guesswork on the calling thread, converted to RGBA as a sprite did.
void BM_Decode4096_SdlImage(benchmark::State& state) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    const std::string& bytes = Picture(state.range(0));
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        benchmark::DoNotOptimize(rgba->pixels);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(surface);
    }
    state.SetLabel(state.range(0) ? "png" : "jpeg");
}
BENCHMARK(BM_Decode4096_SdlImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Decode4096_PictureDecoder(benchmark::State& state) {
    const std::string& bytes = Picture(state.range(0));
    PictureLimits limits;
    limits.maxInputBytes = 64 * 1024 * 1024;  // this noisy PNG is over the game's 16 MiB for a download
    for (auto _ : state) {
        PictureDecodeResult result = PictureDecoder::Decode(bytes, limits);
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.picture.rgba.data());
    }
    state.SetLabel(state.range(0) ? "png" : "jpeg");
}
BENCHMARK(BM_Decode4096_PictureDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the game's picture thread runs: the decoder writing straight into an RGBA surface.
void BM_Decode4096_GameSurface(benchmark::State& state) {
    const std::string& bytes = Picture(state.range(0));
    PictureLimits limits;
    limits.maxInputBytes = 64 * 1024 * 1024;
    for (auto _ : state) {
        std::string error;
        SDL_Surface* surface = PictureCodec::Decode(bytes, error, limits);
        if (!surface) state.SkipWithError(error.c_str());
        SDL_FreeSurface(surface);
    }
    state.SetLabel(state.range(0) ? "png" : "jpeg");
}
BENCHMARK(BM_Decode4096_GameSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Twelve 2048 x 2048 JPEGs start loading into twelve images at once; each iteration runs frames until all
// are shown. "worst_frame_ms" is the longest frame seen. The old loader decoded on the main thread: its
// worst frame is modelled as the frame in which all twelve decoded (local files arrived in the same frame).
std::string TwelvePicturesFolder() {
    const std::string folder = (std::filesystem::temp_directory_path() / "ht-bench-pictures").string();
    std::filesystem::create_directories(folder);
    const std::string jpeg = Jpeg(2048);
    for (int i = 0; i < 12; ++i) std::ofstream(folder + "/" + std::to_string(i) + ".jpg", std::ios::binary) << jpeg;
    return folder;
}

void BM_TwelvePicturesWorstFrame_OldLoader(benchmark::State& state) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    const std::string jpeg = Jpeg(2048);
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 12; ++i) {
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(jpeg.data(), int(jpeg.size())), 1);
            SDL_FreeSurface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(s);
        }
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_TwelvePicturesWorstFrame_OldLoader)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TwelvePicturesWorstFrame_PictureThreads(benchmark::State& state) {
    const std::string folder = TwelvePicturesFolder();
    SceneManager::Register("Pictures", [](Scene& scene) {
        for (int i = 0; i < 12; ++i) scene.CreateRoot("picture " + std::to_string(i)).AddComponent<Image>();
    });
    Engine engine(MakeHeadlessBackend());
    double worst = 0;
    long frames = 0;
    for (auto _ : state) {
        SceneManager::LoadNow("Pictures");
        Scene& scene = *SceneManager::GetActiveScene();
        int shown = 0;
        // The loads start inside a frame (reading the files is part of it): that frame counts from here.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 12; ++i)
            RemoteImageLoader::Start(*scene.roots()[i]->GetComponent<Image>(), folder + "/" + std::to_string(i) + ".jpg",
                                     {[&shown] { ++shown; }, {}, {}});
        for (bool first = true; shown < 12; first = false) {
            if (!first) start = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60, false);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
            SDL_Delay(1);
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = double(frames) / double(state.iterations());
    SceneManager::Reset();
}
BENCHMARK(BM_TwelvePicturesWorstFrame_PictureThreads)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
