// One headless frame of a busy scene: 1,000 active components updating and 1,000 routines waiting.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace {

using namespace ht;

class Ticker : public Component {
public:
    void Update() override { value += Time::deltaTime; }
    float value = 0;
};

TimedRoutine LongWait() {
    // At 1/60 s a frame, 1e9 seconds never come due during a run, so this routine stays waiting
    // throughout.
    for (;;) co_await WaitForSeconds(1e9);
}

// The coroutine keeps only a reference, so the Ticker must outlive it; the caller starts it on
// that same component.
TimedRoutine Polling(const Ticker& t) {
    // `value` starts at 0 and grows with each update, so the test stays false and the routine
    // never finishes.
    co_await WaitUntil([&t] { return t.value < 0; });
}

void BM_HeadlessFrame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    SceneManager::Register("Bench", [components](Scene& scene) {
        for (int i = 0; i < components; ++i) {
            auto& o = scene.CreateRoot("object " + std::to_string(i));
            o.AddComponent<Ticker>();
        }
    });
    Engine engine(MakeHeadlessBackend());
    SceneManager::LoadNow("Bench");
    Scene& scene = *SceneManager::GetActiveScene();
    // Half the routines wait for a time, half test a condition every frame.
    for (int i = 0; i < components; ++i) {
        auto* t = scene.roots()[i]->GetComponent<Ticker>();
        // With 1,000 components, the 500 odd indexes get the timed wait and the 500 even ones
        // poll.
        if (i % 2)
            t->StartRoutine(LongWait());
        else
            t->StartRoutine(Polling(*t));
    }
    for (auto _ : state) engine.Step(1.0f / 60, false);
    // Counted before Reset, while the scene behind this reference is still loaded.
    state.counters["routines"] = static_cast<double>(scene.routines().LiveCount());
    SceneManager::Reset();
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
