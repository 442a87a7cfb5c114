// The main menu headless: from the load of "StartScene" to the end of its first frame (layout read once, pictures
// cached as in a running game; and cold, decoding every picture as a window does), and one frame of the menu with its title flicker and its sound routine running.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "app/GameScenes.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/os/AndroidBridge.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace {

using namespace ht;

struct MenuWorld {
    MenuWorld() {
        Log::SetQuiet(true);
        Assets::SetRoot(HT_ASSETS_DIR);
        StringTables::Initialize(std::string(HT_ASSETS_DIR) + "/l10n");
        StringTables::Tick();
        AndroidBridge::UseStandIn(true);
        AudioSystem::Open(true);
        static bool registered = false;
        if (!registered) hollowtide::RegisterGame();
        registered = true;
        // A game in progress: the progress panel and every button show.
        PrefsStore::SetString("Difficulty", "Normal");
        PrefsStore::SetInt("MaxNight", 4);
    }
    ~MenuWorld() {
        SceneManager::UnloadAll();
        PrefsStore::Close();
    }
    Engine engine{MakeHeadlessBackend()};
};

// The images of the active objects that show a picture from a file.
std::vector<const Image*> ShownImages(const Scene& scene) {
    std::vector<const Image*> shown;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.activeSelf()) return;
        if (const auto* image = o.GetComponent<Image>(); image && image->sprite && !image->sprite->path().empty())
            shown.push_back(image);
        for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : scene.roots()) walk(*root);
    return shown;
}

void BM_MenuLoadToFirstFrame(benchmark::State& state) {
    MenuWorld world;
    for (auto _ : state) {
        SceneManager::LoadNow("StartScene");
        world.engine.Step(1.0 / 60, false);
    }
}
BENCHMARK(BM_MenuLoadToFirstFrame)->Unit(benchmark::kMicrosecond);

// The same as a window's first entry does it: nothing cached yet, and every picture the first frame shows
// decoded (a headless frame draws nothing, so the bench asks for their pixels as the renderer would).
void BM_MenuColdLoadDecoded(benchmark::State& state) {
    MenuWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::UnloadAll();
        Assets::ClearCache();
        Layout::ClearCache();
        state.ResumeTiming();
        SceneManager::LoadNow("StartScene");
        world.engine.Step(1.0 / 60, false);
        for (const Image* image : ShownImages(*SceneManager::GetActiveScene()))
            benchmark::DoNotOptimize(image->sprite->surface());
    }
}
BENCHMARK(BM_MenuColdLoadDecoded)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    MenuWorld world;
    SceneManager::LoadNow("StartScene");
    for (int i = 0; i < 60; ++i) world.engine.Step(1.0 / 60, false);  // both routines are waiting by now
    for (auto _ : state) world.engine.Step(1.0 / 60, false);
    state.counters["routines"] = static_cast<double>(SceneManager::GetActiveScene()->routines().LiveCount());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
