// The lab client against a loopback stub server, polled from headless frames: one round trip, and 100 calls in
// flight at once with the worst frame time while they run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "http/HttpServer.h"
#include "lab/QornApi.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/UserData.h"

namespace hollowtide {
namespace {

class Host : public ht::Component {};

struct LoopbackLab {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ht-bench-lab-api";
    ht::http::HttpServer server{ht::http::HttpServerOptions(), [](const ht::http::HttpRequest&) {
                                    return ht::http::HttpResponse::Json(200, R"({"status":"ok","liked":true,"likes":3})");
                                }};
    std::unique_ptr<ht::Engine> engine;

    LoopbackLab() {
        ht::Log::SetQuiet(true);
        std::filesystem::create_directories(dir);
        ht::UserData::SetRoot(dir.string());
        server.Start();
        std::string error;
        QornApi::SetBaseUrl(server.BaseUrl(), error);
        ht::Time::Reset();
        ht::SceneManager::Reset();
        ht::SceneManager::Register("Bench", [](ht::Scene& s) { s.CreateRoot("Host").AddComponent<Host>(); });
        engine = std::make_unique<ht::Engine>(ht::MakeHeadlessBackend());
        engine->AddFrameHook(ht::HttpClient::Poll);
        ht::SceneManager::LoadNow("Bench");
    }
    ~LoopbackLab() {
        ht::SceneManager::Reset();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    ht::Component& HostComponent() { return *ht::SceneManager::GetActiveScene()->Find("Host")->GetComponent<Host>(); }
    // One frame; its wall time in seconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        engine->Step(1.0f / 60, false);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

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
