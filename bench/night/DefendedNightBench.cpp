// Night 7 on Hard with every enemy, defended by the scripted watchman: the scene "Game" built and started, then
// frames at 60 a second until the night ends (6 AM, or an attack that got through). The goal is 5,000 times real
// time. Run once without a trace and once writing the trace to memory, whose size is reported.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "automation/AutoDefence.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "scenes/GameScene.h"

namespace {

using namespace ht;

void BM_DefendedNight7Hard(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    Log::SetQuiet(true);
    const std::string data = (std::filesystem::temp_directory_path() / "hollowtide-bench-defended").string();
    std::filesystem::create_directories(data);
    hollowtide::ResetGameState();
    UserData::SetRoot(data);
    Assets::SetRoot(HT_ASSETS_DIR);
    // The phone's call is chosen by the language's table.
    StringTables::Initialize(Assets::Root() + "/l10n");
    while (!StringTables::IsDone()) StringTables::Tick();
    SceneManager::Register("Game", hollowtide::BuildGameScene);
    hollowtide::RegisterNewspapers();
    Engine engine(MakeHeadlessBackend());
    std::ostringstream trace;
    if (traced) Trace::SetStream(&trace);
    long frames = 0;
    double gameSeconds = 0, traceBytes = 0, won = 0;
    for (auto _ : state) {
        trace.str({});
        PrefsStore::SetString("Difficulty", "Hard");
        PrefsStore::SetInt("MaxNight", 7);
        hollowtide::Parameters::CurrentNight = 7;
        Time::Reset();
        Random::InitState(7);
        SceneManager::LoadNow("Game");
        engine.Step(1.0f / 60, false);
        hollowtide::AutoDefence::Join(*SceneManager::GetActiveScene());
        long n = 1;
        // A night that is neither won nor lost within 400 s has gone wrong; stop rather than spin.
        while (!hollowtide::LeveController::Instance->IsGameOver() && n < 400 * 60) {
            engine.Step(1.0f / 60, false);
            ++n;
        }
        won = hollowtide::LeveController::Instance->Hour() == 6 ? 1 : 0;
        gameSeconds = Time::time;
        SceneManager::UnloadAll();
        frames = n;
        traceBytes = static_cast<double>(trace.tellp());
    }
    Trace::SetStream(nullptr);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["won"] = won;
    state.counters["trace_bytes"] = traceBytes;
    state.counters["x_realtime"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    hollowtide::ResetGameState();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DefendedNight7Hard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
