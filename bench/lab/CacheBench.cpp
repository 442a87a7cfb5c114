// The community cache at 10,000 records: first use from the store, a merge of a 1,000-record reply, a save.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "lab/AnimatronicsCacheManager.h"
#include "platform/core/Log.h"
#include "platform/net/JsonCodec.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide {

struct AnimatronicsCacheProbe {
    static std::vector<AnimatronicInfoPtr> Merge(const std::vector<AnimatronicInfoPtr>& loaded,
                                                 const std::vector<AnimatronicInfoPtr>& cached) {
        return AnimatronicsCacheManager::MergeList(loaded, cached);
    }
};

namespace {

AnimatronicInfoPtr MakeRecord(int id) {
    auto r = std::make_shared<AnimatronicInfo>();
    r->id = id;
    r->name = "Animatronic number " + std::to_string(id);
    r->description = "It waits in the dark corridor and moves when the cameras look away; " + std::to_string(id);
    r->image = "https://lab.hollowtide.example/images/" + std::to_string(id * 7919) + "abcdef0123456789.jpg";
    r->language = "English";
    r->likes = id % 97;
    r->created_at = "2026-12-23 06:30:35";
    r->creatorId = std::to_string(id % 500);
    r->creatorUsername = "creator_" + std::to_string(id % 500);
    r->lastTimeLikesUpdate = "2026-12-23 06:30:41";
    return r;
}

std::vector<AnimatronicInfoPtr> Records(int first, int count, int step = 1) {
    std::vector<AnimatronicInfoPtr> list;
    for (int i = 0; i < count; ++i) list.push_back(MakeRecord(first + i * step));
    return list;
}

struct StoreFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ht-bench-lab-cache";
    StoreFolder() {
        ht::Log::SetQuiet(true);
        std::filesystem::create_directories(dir);
        ht::PrefsStore::Load((dir / "prefs.json").string());
    }
    ~StoreFolder() {
        ht::PrefsStore::Close();
        std::filesystem::remove_all(dir);
    }
};

void BM_CacheFirstUse10000(benchmark::State& state) {
    StoreFolder folder;
    AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList(Records(1, 10000)));
    for (auto _ : state) {
        AnimatronicsCacheManager::ForgetLoadedCache();
        benchmark::DoNotOptimize(AnimatronicsCacheManager::GetCachedAnimatronics().size());
    }
    state.counters["bytes"] = double(ht::PrefsStore::GetString(AnimatronicsCacheManager::AnimatronicsCacheKey).size());
    AnimatronicsCacheManager::ForgetLoadedCache();
}
BENCHMARK(BM_CacheFirstUse10000)->Unit(benchmark::kMillisecond);

// A launch: the preferences file is read, then the cache on its first use.
void BM_CacheLaunchFromFile10000(benchmark::State& state) {
    StoreFolder folder;
    AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList(Records(1, 10000)));
    const std::string path = (folder.dir / "prefs.json").string();
    for (auto _ : state) {
        ht::PrefsStore::Load(path);
        AnimatronicsCacheManager::ForgetLoadedCache();
        benchmark::DoNotOptimize(AnimatronicsCacheManager::GetCachedAnimatronics().size());
    }
    AnimatronicsCacheManager::ForgetLoadedCache();
}
BENCHMARK(BM_CacheLaunchFromFile10000)->Unit(benchmark::kMillisecond);

// 1,000 records of a reply, every other one already cached, into 10,000.
void BM_CacheMerge1000Into10000(benchmark::State& state) {
    const auto cached = Records(1, 10000, 2);  // odd ids
    const auto loaded = Records(1, 1000);      // half of them cached already
    for (auto _ : state) benchmark::DoNotOptimize(AnimatronicsCacheProbe::Merge(loaded, cached).size());
}
BENCHMARK(BM_CacheMerge1000Into10000)->Unit(benchmark::kMillisecond);

// Writing the JSON into the store and flushing the file to disk.
void BM_CacheSave10000(benchmark::State& state) {
    StoreFolder folder;
    AnimatronicsList list(Records(1, 10000));
    int i = 0;
    for (auto _ : state) {
        list.items[0]->likes = ++i;  // a change, so that the store really writes
        AnimatronicsCacheManager::SaveAnimatronics(list);
    }
}
BENCHMARK(BM_CacheSave10000)->Unit(benchmark::kMillisecond);

// The same without the file: the JSON text alone.
void BM_CacheWriteJson10000(benchmark::State& state) {
    AnimatronicsList list(Records(1, 10000));
    for (auto _ : state) benchmark::DoNotOptimize(ht::JsonCodec::Write(list).size());
}
BENCHMARK(BM_CacheWriteJson10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtide

namespace hollowtide {
namespace {
// Where first use spends its time: parsing the text alone.
void BM_CacheParseJsonOnly10000(benchmark::State& state) {
    const std::string text = ht::JsonCodec::Write(AnimatronicsList(Records(1, 10000)));
    for (auto _ : state) {
        ht::JsonCodec::Json json;
        std::string error;
        benchmark::DoNotOptimize(ht::JsonCodec::Parse(text, json, error));
    }
}
BENCHMARK(BM_CacheParseJsonOnly10000)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace hollowtide
