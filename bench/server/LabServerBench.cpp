// In-process costs of the lab's hot paths, without the network: the incremental list over 1,000 stored
// animatronics (served from the snapshot) and a like (one SQLite write transaction).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "lab/LabService.h"
#include "storage/SqliteLabStore.h"

namespace {

using namespace ht::lab;

// Builds a throwaway lab of `count` animatronics for one benchmark: a real SQLite store in a
// temporary folder, with the service on top. Construct it before the timing loop so that seeding
// isn't measured.
struct SeededLab {
    std::filesystem::path dir;
    std::unique_ptr<SqliteLabStore> store;
    std::unique_ptr<PictureStore> pictures;
    std::unique_ptr<LabService> service;

    explicit SeededLab(int count) {
        // The process id keeps parallel runs apart, but within one process the path is the same,
        // so two labs must not live at once: the second would delete the first's folder.
        dir = std::filesystem::temp_directory_path() / ("ht-lab-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = std::make_unique<SqliteLabStore>(SqliteStoreOptions{(dir / "lab.sqlite").string()});
        pictures = std::make_unique<PictureStore>(dir / "images", PictureLimits{});
        service = std::make_unique<LabService>(*store, *pictures, LabSettings{}, "salt");
        std::string now = FormatTime(Now());
        for (int i = 0; i < count; ++i) {
            std::string device = "device-" + std::to_string(i / 10);
            // One user per ten animatronics, saved before the first of them: i = 10 saves device-1
            // as User10, and 10 to 19 belong to it.
            if (i % 10 == 0) store->SaveUser(device, "User" + std::to_string(i), "user" + std::to_string(i), now);
            store->CreateAnimatronic(device,
                                     {"Animatronic " + std::to_string(i), "A description of some length",
                                      "0123456789abcdef0123456789abcdef.jpg", "English"},
                                     now, now, 1 << 30);
        }
    }
    ~SeededLab() {
        // The service goes before the store and pictures it was built on, and the store before its
        // database's folder is removed.
        service.reset();
        pictures.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_LastAnimatronicsListAll(benchmark::State& state) {
    SeededLab lab(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A date earlier than any seeded one, so the whole list is asked for.
        benchmark::DoNotOptimize(lab.service->LastAnimatronicsList("0001-01-01 00:00:00"));
    }
}
BENCHMARK(BM_LastAnimatronicsListAll)->Arg(1000);

void BM_LikeToggle(benchmark::State& state) {
    SeededLab lab(1000);
    int64_t i = 0;
    for (auto _ : state) {
        // Ids run from 1 to 1000 and wrap: i = 1000 gives 1 again.
        std::string id = std::to_string(1 + i % 1000);
        // 97 and 1000 share no factor, so a device and id pair repeats only after 97,000 likes; at
        // i = 1000, id 1 meets device 30, not 0.
        benchmark::DoNotOptimize(lab.service->Like("bench-device-" + std::to_string(i % 97), id));
        ++i;
    }
}
BENCHMARK(BM_LikeToggle);

// A like invalidates the snapshot: the next list pays for rebuilding it.
void BM_ListAfterLike(benchmark::State& state) {
    SeededLab lab(1000);
    for (auto _ : state) {
        // The like is timed too, so the figure is the cost of both calls.
        lab.service->Like("bench-device", "1");
        benchmark::DoNotOptimize(lab.service->LastAnimatronicsList("0001-01-01 00:00:00"));
    }
}
BENCHMARK(BM_ListAfterLike);

}  // namespace
