// What saving and loading the preferences costs with 500 keys, a large player's store (the lab's cached list
// included), with the durable writes it really does: the figure includes the syncs to the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/PrefsFile.h"
#include "platform/services/PrefsStore.h"

namespace {

// A folder under the system's temporary folder (HT_BENCH_DIR moves it, to measure another disk).
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("HT_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "hollowtide-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A third each of integers, floats and texts, with key names like the game's.
void Fill500Keys() {
    for (int i = 0; i < 500; ++i) {
        const std::string key = "Setting" + std::to_string(i);
        switch (i % 3) {
            case 0: ht::PrefsStore::SetInt(key, i); break;
            case 1: ht::PrefsStore::SetFloat(key, static_cast<float>(i) / 7.0f); break;
            default: ht::PrefsStore::SetString(key, "value of setting number " + std::to_string(i)); break;
        }
    }
}

// A store of 500 keys bound to a file in `folder`, saved once.
void Saved500Keys(const BenchFolder& folder) {
    ht::Log::SetQuiet(true);
    ht::PrefsStore::Close();
    ht::PrefsStore::Load(folder.File("prefs.json"));
    Fill500Keys();
    ht::PrefsStore::Save();
}

void BM_PrefsSave500Keys(benchmark::State& state) {
    BenchFolder folder;
    Saved500Keys(folder);
    int n = 0;
    for (auto _ : state) {
        ht::PrefsStore::SetInt("Setting0", ++n);  // one change makes the whole file be written
        if (!ht::PrefsStore::Save()) state.SkipWithError("save failed");
    }
    ht::PrefsStore::Close();
}
BENCHMARK(BM_PrefsSave500Keys)->Unit(benchmark::kMicrosecond);

void BM_PrefsEncode500Keys(benchmark::State& state) {
    ht::PrefEntries entries;
    for (int i = 0; i < 500; ++i) entries.emplace_back("Setting" + std::to_string(i), ht::PrefValue(i));
    for (auto _ : state) benchmark::DoNotOptimize(ht::PrefsFile::Encode(entries));
}
BENCHMARK(BM_PrefsEncode500Keys)->Unit(benchmark::kMicrosecond);

void BM_PrefsSaveIfDirtyUnchanged(benchmark::State& state) {
    BenchFolder folder;
    Saved500Keys(folder);
    for (auto _ : state) benchmark::DoNotOptimize(ht::PrefsStore::SaveIfDirty());
    ht::PrefsStore::Close();
}
BENCHMARK(BM_PrefsSaveIfDirtyUnchanged);

void BM_PrefsLoad500Keys(benchmark::State& state) {
    BenchFolder folder;
    Saved500Keys(folder);
    for (auto _ : state) ht::PrefsStore::Load(folder.File("prefs.json"));
    ht::PrefsStore::Close();
}
BENCHMARK(BM_PrefsLoad500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
