// The menus' scenes run headless at 60 frames a second, with the real layouts, string tables and pictures, and the
// trace caught.
#pragma once

#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/os/AndroidBridge.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Layout.h"
#include "menus/Settings.h"
#include "menus/Startup.h"
#include "progress/Parameters.h"
#include "scenes/CustonNightmareSettingsScene.h"
#include "scenes/InfoScene.h"
#include "scenes/StartScene.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

class MenuTest : public ht::test::HeadlessEngineTest {
protected:
    void SetUp() override {
        StartScreens(dir.path());
        Parameters::CurrentNight = 1;
        Settings::isLocaleSelectingActive = false;
        RegisterStartScene();
        RegisterInfoScene();
        RegisterCustonNightmareSettingsScene();
        ht::SceneManager::Register("Game", [](ht::Scene&) {});
    }
    void TearDown() override {
        StopScreens();
        ht::StringTables::Reset();
        Settings::isLocaleSelectingActive = false;
        Parameters::CurrentNight = 1;
    }

    /// Loads the scene and runs its first frame.
    void Load(const std::string& scene) {
        ht::SceneManager::LoadNow(scene);
        Frames(1);
    }
    std::string Scene() const { return ht::SceneManager::ActiveSceneName(); }
    /// Clicks a button as a finger would, then runs a frame.
    void Click(const std::string& path) {
        Get<ht::Button>(path).Click();
        Frames(1);
    }

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;
};

}  // namespace hollowtide::test
