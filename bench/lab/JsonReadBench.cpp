// Reading the community list from JSON text into records, as a reply or the stored cache is read: 10,000 and
// 20,000 records. Run one size alone under /usr/bin/time -v for its peak memory:
//   bench_lab --benchmark_filter='BM_JsonReadRecords/20000'
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "lab/AnimatronicsList.h"
#include "platform/net/JsonCodec.h"

namespace hollowtide {
namespace {

// Names and descriptions with a Cyrillic word, an escaped quote and a newline now and then, as players write them.
std::string ListText(int count) {
    AnimatronicsList list;
    for (int id = 1; id <= count; ++id) {
        auto r = std::make_shared<AnimatronicInfo>();
        r->id = id;
        r->name = id % 5 == 0 ? "Мишка number " + std::to_string(id) : "Animatronic \"" + std::to_string(id) + "\"";
        r->description = "It waits in the dark corridor\nand moves when the cameras look away; " + std::to_string(id);
        r->image = "https://lab.hollowtide.example/images/" + std::to_string(id * 7919) + "abcdef0123456789.jpg";
        r->language = id % 3 == 0 ? "Russian" : "English";
        r->likes = id % 97;
        r->created_at = "2026-12-23 06:30:35";
        r->creatorId = std::to_string(id % 500);
        r->creatorUsername = "creator_" + std::to_string(id % 500);
        r->lastTimeLikesUpdate = "2026-12-23 06:30:41";
        list.items.push_back(std::move(r));
    }
    return ht::JsonCodec::Write(list);
}

void BM_JsonReadRecords(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::string text = ListText(count);
    for (auto _ : state) {
        std::optional<AnimatronicsList> list;
        std::string error;
        if (ht::JsonCodec::Read(text, list, error) != ht::JsonCodec::ReadResult::Read ||
            int(list->items.size()) != count) {
            state.SkipWithError(("the list did not read back: " + error).c_str());
            break;
        }
        benchmark::DoNotOptimize(list->items.back()->likes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_JsonReadRecords)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The text alone, built and dropped: what a /usr/bin/time -v run of the reading costs besides the reader.
void BM_JsonTextOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ListText(int(state.range(0))).size());
}
BENCHMARK(BM_JsonTextOnly)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtide
