// A test that steps a headless engine at 60 frames a second, with the shared state of the engine and the game made
// fresh before it and put back after it, by the game's own ResetGameState.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/services/UserData.h"

namespace ht::test {

class HeadlessEngineTest : public ::testing::Test {
public:
    static constexpr int kFps = 60;

protected:
    /// Fresh shared state with the user data in `userData`, the random numbers seeded with 1, and an engine.
    void StartEngine(const std::string& userData) {
        hollowtide::ResetGameState();
        UserData::SetRoot(userData);
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
    }

    /// Unloads the scenes, drops the engine and forgets what the test left in the shared state.
    void StopEngine() {
        SceneManager::UnloadAll();
        engine.reset();
        hollowtide::ResetGameState();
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
