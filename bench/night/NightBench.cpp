// A whole Hard night played headless without its enemies: the scene "Game" built and started, then 378 s of game
// time at 60 frames a second (22,681 frames) until 6 AM. The goal is 5,000 times real time: under 76 ms of CPU for the night.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameScenes.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "scenes/GameScene.h"

namespace {

using namespace ht;

void BM_WholeHardNight(benchmark::State& state) {
    Log::SetQuiet(true);
    const std::string data = (std::filesystem::temp_directory_path() / "hollowtide-bench-night").string();
    std::filesystem::create_directories(data);
    hollowtide::ResetGameState();
    UserData::SetRoot(data);
    Assets::SetRoot(HT_ASSETS_DIR);
    // The screens' words come from the string tables, as in the game.
    StringTables::Initialize(Assets::Root() + "/l10n");
    while (!StringTables::IsDone()) StringTables::Tick();
    SceneManager::Register("Game", hollowtide::BuildGameScene);
    hollowtide::RegisterNewspapers();
    hollowtide::GameSceneOptions::enemies = false;
    Engine engine(MakeHeadlessBackend());
    long frames = 0;
    for (auto _ : state) {
        PrefsStore::SetString("Difficulty", "Hard");
        PrefsStore::SetInt("MaxNight", 1);
        hollowtide::Parameters::CurrentNight = 3;
        Time::Reset();
        Random::InitState(1);
        SceneManager::LoadNow("Game");
        long n = 0;
        while (!hollowtide::LeveController::Instance->IsGameOver()) {
            engine.Step(1.0f / 60, false);
            ++n;
        }
        SceneManager::UnloadAll();
        frames = n;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["x_realtime"] = benchmark::Counter(378.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    hollowtide::ResetGameState();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WholeHardNight)->Unit(benchmark::kMillisecond);

}  // namespace
