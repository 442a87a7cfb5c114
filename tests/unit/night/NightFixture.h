// A night in the scene "Game", run headless frame by frame at 60 frames a second, with the trace caught.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "night/EndScreen.h"
#include "night/Flashlight.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

class NightTest : public ht::test::HeadlessEngineTest {
public:
    ht::GameObject* Find(const std::string& name) const {
        return ht::SceneManager::GetActiveScene()->FindPath(name);
    }

protected:

    void SetUp() override {
        StartEngine(dir.path());
        ht::Assets::SetRoot(ht::test::SourceDir() + "/assets");
        Parameters::CurrentNight = 3;
        // The clock, lights and mask are tested on their own; tests of the enemies turn them back on.
        GameSceneOptions::enemies = false;
        ht::SceneManager::Register("Game", BuildGameScene);
        ht::SceneManager::Register("StartScene", [](ht::Scene&) {});
        RegisterNewspapers();
    }

    void TearDown() override {
        if (EndScreen::IsPaused() && EndScreen::Instance) EndScreen::Instance->Resume();
        StopEngine();
    }

    void SetDifficulty(const char* name) { ht::PrefsStore::SetString("Difficulty", name); }

    /// Loads "Game" for `night` and runs its first frame (the start work).
    void Load(int night) {
        Parameters::CurrentNight = night;
        ht::SceneManager::LoadNow("Game");
        Frames(1);
    }

    ht::GameObject& Object(const std::string& name) const {
        ht::GameObject* o = Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    LeveController& Night() const { return *LeveController::Instance; }

    /// A finger on the object (a door, the mask) goes down where a player could touch it, or lifts again; each
    /// takes a frame.
    void Press(const std::string& name) { Pointer(name, true); }
    void Release(const std::string& name) { Pointer(name, false); }
    void Tap(const std::string& name) {
        Press(name);
        Release(name);
    }
    /// A button tapped by a finger where a player could reach it: pressed in one frame, clicked in the next.
    void Click(const std::string& name) { Tap(name); }
    /// The pause and resume buttons, and the frame after.
    void PauseGame() {
        Click("PauseButton");
        Frames(1);
    }
    void ResumeGame() {
        Click("ResumeButton");
        Frames(1);
    }

    /// Lines of one type in the trace; analytics events of one name.
    size_t Count(const std::string& type) const { return trace.OfType(type).size(); }
    std::vector<ht::Json> Events(const std::string& name) const { return trace.Where("analytics", "event", name); }
    std::vector<ht::Json> Sounds(const std::string& clip) const {
        return trace.Where("sound", "clip", "Audio/night/" + clip);
    }
    std::vector<ht::Json> GameServices(const std::string& call) const {
        return trace.Where("gameservices", "call", call);
    }

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;

private:
    void Pointer(const std::string& name, bool down) {
        if (down) {
            held_[name] = FingerDown(Object(name));
        } else if (auto it = held_.find(name); it != held_.end()) {
            FingerUp(it->second);
            held_.erase(it);
        }
        Frames(1);
    }
    std::map<std::string, int> held_;  // fingers down, by what they press
};

/// The night with the game's own string tables, English selected: for what the player reads and hears in a
/// language (camera titles, the call and its words).
class LocalizedNightTest : public NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        ht::StringTables::Initialize(ht::test::SourceDir() + "/assets/l10n");
        ht::StringTables::Tick();
    }
    void TearDown() override {
        NightTest::TearDown();
        ht::StringTables::Reset();
    }
};

}  // namespace hollowtide::test
