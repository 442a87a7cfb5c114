// A night in a real window (run it under Xvfb, or on a desktop; with SDL's dummy driver it measures the software
// renderer): the load of "Game" to its first drawn frame, then the monitor opened and all thirteen cameras
// switched through, then each of the six jumpscares shown for the first time. Every frame is timed with its
// drawing; the counters are the first frame, the worst frame of the camera tour, the worst frame of the
// jumpscares, the median frame of them all, and the process's peak resident memory. Each repetition starts cold: a new window, nothing cached.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/bench_night --benchmark_filter=Windowed
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "enemies/EnemyManager.h"
#include "night/CameraView.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "progress/Parameters.h"

namespace {

using namespace ht;
using Clock = std::chrono::steady_clock;

constexpr const char* kCameras[] = {"main hall1", "main hall2", "scene",     "storage", "coridor", "kichen", "toilet1",
                                    "toilet2",    "outdoor",    "generator", "vent1",   "vent2",   "vent3"};

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One drawn frame's work in milliseconds of wall time: without the sleep that keeps the window at 60 frames a
// second, so that a frame under budget shows how far under it is.
double TimedFrame(Engine& engine) {
    const auto start = Clock::now();
    engine.Step(1.0 / 60, true);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() -
           engine.backend().LastPaceSeconds() * 1000;
}

std::vector<double> g_frames;  // every timed frame of the repetition

double WorstOf(Engine& engine, int frames) {
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
        const double ms = TimedFrame(engine);
        g_frames.push_back(ms);
        worst = std::max(worst, ms);
    }
    return worst;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void Click(const char* name) {
    GameObject* o = SceneManager::GetActiveScene()->Find(name);
    if (auto* button = o ? o->GetComponent<Button>() : nullptr) button->onClick.Raise();
}

void BM_WindowedNightTour(benchmark::State& state) {
    Log::SetQuiet(true);
    const std::string data = (std::filesystem::temp_directory_path() / "hollowtide-bench-window").string();
    std::filesystem::create_directories(data);
    // Frames are timed by their work, not by a wait for the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    ReturnLargeFreesToTheSystem();  // as the game does
    double first = 0, cameras = 0, jumpscares = 0, median = 0;
    for (auto _ : state) {
        hollowtide::ResetGameState();
        UserData::SetRoot(data);
        Assets::SetRoot(HT_ASSETS_DIR);
        StringTables::Initialize(Assets::Root() + "/l10n");
        while (!StringTables::IsDone()) StringTables::Tick();
        hollowtide::RegisterGame();
        PrefsStore::SetString("Difficulty", "Normal");
        hollowtide::Parameters::CurrentNight = 1;
        AudioSystem::Open(false);  // SDL_AUDIODRIVER=dummy keeps it silent
        std::unique_ptr<Backend> backend = MakeSdlBackend(false);
        if (!backend) {
            state.SkipWithError("no window could be opened");
            break;
        }
        Engine engine(std::move(backend));

        g_frames.clear();
        const auto start = Clock::now();
        SceneManager::LoadNow("Game");
        engine.Step(1.0 / 60, true);
        first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        WorstOf(engine, 30);

        Click("CameraButton");
        cameras = WorstOf(engine, 20);
        for (const char* room : kCameras) {
            hollowtide::CameraView::Instance->OpenCam(room);
            cameras = std::max(cameras, WorstOf(engine, 20));
        }
        Click("CameraButton");
        WorstOf(engine, 30);

        using Manager = hollowtide::EnemyManager;
        const std::vector<std::pair<const char*, void (Manager::*)()>> attacks = {
            {"bert attack", &Manager::RunBertJumpscares},
            {"new bert attack", &Manager::RunNewBertJumpscares},
            {"ronald attack", &Manager::RunRonaldJumpscares},
            {"new ronald attack", &Manager::RunNewRonaldJumpscares},
            {"new garry attack", &Manager::RunNewGarryJumpscares},
            {"bob attack", &Manager::RunBobJumpscares}};
        jumpscares = 0;
        for (const auto& [figure, run] : attacks) {
            (Manager::Instance->*run)();
            jumpscares = std::max(jumpscares, WorstOf(engine, 50));  // the whole burst and its shake
            if (GameObject* o = SceneManager::GetActiveScene()->FindPath(std::string("OfficeEnemies/") + figure))
                o->SetActive(false);
            WorstOf(engine, 5);
        }
        median = Median(g_frames);
        SceneManager::UnloadAll();
        Assets::ClearCache();
        Layout::ClearCache();
        AudioSystem::Close();
    }
    state.counters["first_frame_ms"] = first;
    state.counters["worst_camera_frame_ms"] = cameras;
    state.counters["worst_jumpscare_frame_ms"] = jumpscares;
    state.counters["median_frame_ms"] = median;
    state.counters["peak_rss_mb"] = PeakResidentMb();
    hollowtide::ResetGameState();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowedNightTour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
