#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Guarded.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/os/AndroidBridge.h"
#include "platform/os/DeepLinks.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Notice.h"

namespace ht {

void Engine::ResetSharedState() {
    SceneManager::Reset();
    PrefsStore::Close();
    Input::Reset();
    PointerRouter::Reset();
    AnalyticsSink::Reset();
    GameServiceSdk::Reset();
    Assets::Reset();
    StringTables::Reset();
    DeepLinks::Reset();
    Notice::Forget();
    Time::Reset();
    Random::InitState(1);
    AudioSource::heard.Clear();
    AndroidBridge::Set(nullptr);  // a fresh stand-in: no permission granted, no picker open
}

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) { current_ = this; }

Engine::~Engine() {
    if (current_ == this) current_ = nullptr;
}

void Engine::SetFocus(bool hasFocus) {
    if (focused_ == hasFocus) return;
    focused_ = hasFocus;
    AudioSystem::SetPaused(!hasFocus);
    if (!hasFocus) {
        // Every finger leaves the glass: what was pressed hears its release now, as a lift would tell it.
        Input::Reset();
        if (Scene* scene = SceneManager::GetActiveScene()) PointerRouter::LiftAll(*scene);
        for (auto& save : onSuspend) Guarded("saving on suspend", "engine", save);
    }
    if (Scene* scene = SceneManager::GetActiveScene()) scene->BroadcastFocus(hasFocus);
    if (Scene* kept = SceneManager::KeptObjects()) kept->BroadcastFocus(hasFocus);
}

void Engine::Step(double unscaledDelta, bool render) {
    ++Time::frameCount;
    const double step = std::max(0.0, unscaledDelta);
    const double delta = focused_ ? step : 0.0;
    Time::unscaledDeltaTime = static_cast<float>(delta);
    Time::deltaTime = static_cast<float>(delta * Time::timeScale);
    Time::time += delta * Time::timeScale;
    Time::unscaledTime += delta;
    Time::realtimeSinceStartup += step;

    for (size_t i = 0; i < frameHooks_.size(); ++i) Guarded("frame hook", "engine", frameHooks_[i]);

    const BackendEvents events = backend_->PumpEvents();
    if (events.quit) quitRequested_ = true;
    if (events.focusChanged) SetFocus(*events.focusChanged);
    if (events.visibilityChanged) visible_ = *events.visibilityChanged;
    if (events.audioDevicesChanged) AudioSystem::OnDevicesChanged();
    Input::BeginFrame();

    if (Scene* scene = SceneManager::GetActiveScene()) {
        PointerRouter::Dispatch(*scene);
        FocusNavigator::Update(*scene);
        scene->RunStarts();
        scene->RunUpdates();
        scene->RunRoutines();
        scene->RunEndOfFrame();
        scene->ProcessDestroys();
    }
    if (Scene* kept = SceneManager::KeptObjects()) {
        kept->RunStarts();
        kept->RunUpdates();
        kept->RunRoutines();
        kept->RunEndOfFrame();
        kept->ProcessDestroys();
    }
    if (SceneManager::ApplyPendingLoad()) {
        PointerRouter::Reset();
        FocusNavigator::Reset();
    }
    if (render && visible_) backend_->Render(SceneManager::GetActiveScene());
}

int Engine::RunInteractive() {
    double last = backend_->Now();
    while (!quitRequested_) {
        const double now = backend_->Now();
        // A long stall (a dragged window, a debugger) must not throw the night forward.
        const double delta = std::min(now - last, 0.1);
        last = now;
        Step(delta, true);
        // In the background the game waits on the player (its time stands still): a few frames a second keep the
        // pause screen drawn and the events heard without spending a core on frames nobody watches.
        const double rest = MinFrameSeconds(focused_) - (backend_->Now() - now);
        if (rest > 0 && !quitRequested_) backend_->WaitForEvents(rest);
    }
    for (auto& save : onSuspend) Guarded("saving on quit", "engine", save);
    return 0;
}

}  // namespace ht
