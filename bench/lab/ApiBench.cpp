// The lab client against a loopback stub server, polled from headless frames: one round trip, and 100 calls in
// flight at once with the worst frame time while they run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "LoopbackLab.h"
#include "lab/QornApi.h"
#include "platform/net/HttpClient.h"

namespace hollowtide {
namespace {

using bench::LoopbackLab;

void BM_MakeApiCallRoundTrip(benchmark::State& state) {
    LoopbackLab lab;
    const std::string url = QornApi::BaseUrl() + "api/checkLike.php";
    for (auto _ : state) {
        bool done = false;
        ht::HttpForm form;
        form.AddField("deviceId", "bench");
        lab.HostComponent().StartRoutine(
            QornApi::MakeApiCall(url, std::move(form), [&](std::string) { done = true; }, [&](std::string) { done = true; }));
        while (!done) lab.Frame();
    }
}
BENCHMARK(BM_MakeApiCallRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HundredCallsInFlight(benchmark::State& state) {
    LoopbackLab lab;
    double worstFrame = 0;
    long frames = 0;
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < 100; ++i)
            lab.HostComponent().StartRoutine(QornApi::CheckLike(i, [&](QornApi::Text, bool, int) { ++answered; }));
        while (answered < 100) {
            worstFrame = std::max(worstFrame, lab.Frame());
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worstFrame * 1000;
    state.counters["frames_per_batch"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_HundredCallsInFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hollowtide
