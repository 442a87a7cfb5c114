// A test that steps a headless engine at 60 frames a second, with the engine's shared state made fresh before it
// and put back after it: time, input, pointers, scenes, preferences, analytics, game services and assets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/UserData.h"

namespace ht::test {

class HeadlessEngineTest : public ::testing::Test {
public:
    static constexpr int kFps = 60;

protected:
    /// Fresh shared state with the user data in `userData`, the random numbers seeded with 1, and an engine.
    void StartEngine(const std::string& userData) {
        Time::Reset();
        Input::Reset();
        PointerRouter::Reset();
        PrefsStore::Close();
        SceneManager::Reset();
        UserData::SetRoot(userData);
        AnalyticsSink::Reset();
        GameServiceSdk::Reset();
        Random::InitState(1);
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
    }

    /// Unloads the scenes, drops the engine and forgets what the test left in the shared state.
    void StopEngine() {
        SceneManager::UnloadAll();
        engine.reset();
        SceneManager::Reset();
        PrefsStore::Close();
        Input::Reset();
        PointerRouter::Reset();
        AnalyticsSink::Reset();
        GameServiceSdk::Reset();
        Assets::Reset();
        Time::Reset();
    }

public:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Step(1.0 / kFps, false);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * kFps))); }

protected:
    std::unique_ptr<Engine> engine;
};

}  // namespace ht::test
