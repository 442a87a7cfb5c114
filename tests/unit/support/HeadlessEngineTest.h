// A test that steps a headless engine at 60 frames a second, with the shared state of the engine and the game made
// fresh before it and put back after it, by the game's own ResetGameState.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameScenes.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/os/AndroidBridge.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/FocusNavigator.h"
#include "support/TestSupport.h"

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

    /// StartEngine, with what the game's screens need: its assets and string tables from the repository, a
    /// headless device and Android stand-in, and no focus yet.
    void StartScreens(const std::string& userData) {
        StartEngine(userData);
        Assets::SetRoot(SourceDir() + "/assets");
        StringTables::Initialize(SourceDir() + "/assets/l10n");
        DeviceInfo::Reset();
        DeviceInfo::SetHeadless(true);
        AndroidBridge::UseStandIn(true);
        FocusNavigator::Reset();
    }
    /// StopEngine, and the device and the focus as a fresh start finds them.
    void StopScreens() {
        StopEngine();
        DeviceInfo::Reset();
        FocusNavigator::Reset();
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

    /// A finger (the first one free) goes down where a player could touch the object (the driver's rule: a visible,
    /// unobstructed point of it); a failure of the test names why when there is none, and the result is -1.
    /// Delivered in the next frame.
    int FingerDown(const GameObject& object) {
        const FingerReach reach = PointerRouter::Reach(object);
        if (!reach.point) {
            ADD_FAILURE() << "no finger can touch " << object.Path() << ": " << reach.missed;
            return -1;
        }
        int finger = 0;
        while (fingersAt_.count(finger)) ++finger;
        fingersAt_[finger] = *reach.point;
        Input::FingerDown(finger, *reach.point);
        return finger;
    }
    /// The finger lifts where it went down.
    void FingerUp(int finger) {
        auto it = fingersAt_.find(finger);
        if (it == fingersAt_.end()) return;
        Input::FingerUp(finger, it->second);
        fingersAt_.erase(it);
    }
    /// Why no finger can touch the object now; empty when one can.
    static std::string Missed(const GameObject& object) { return PointerRouter::Reach(object).missed; }

    /// The object at PATH in the active scene (the driver's rule: "A/B/C" from a root or from the first "A"), or
    /// null.
    static GameObject* Find(const std::string& path) {
        Scene* scene = SceneManager::GetActiveScene();
        return scene ? scene->FindPath(path) : nullptr;
    }
    /// The same, throwing when it is not there.
    static GameObject& Object(const std::string& path) {
        GameObject* o = Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    /// Its component T, throwing when it has none.
    template <class T>
    static T& Get(const std::string& path) {
        T* t = Object(path).GetComponent<T>();
        if (!t) throw std::runtime_error(path + " lacks the component");
        return *t;
    }

protected:
    std::unique_ptr<Engine> engine;

private:
    std::map<int, Vec2> fingersAt_;
};

}  // namespace ht::test
