// The lab's screens played headless against the real lab server program (support/LabServerProcess.h): one
// server for the whole test program, a fresh user data folder (so a fresh device, unknown to the server) for
// each test, the game's scenes, layouts, string tables and pictures, and the trace caught. Fingers touch only
// what a player could (HeadlessEngineTest::FingerDown).
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameScenes.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/QornApi.h"
#include "lab/TimeUtils.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonCodec.h"
#include "platform/os/AndroidBridge.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "support/HeadlessEngineTest.h"
#include "support/LabServerProcess.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

class LabSceneTest : public ht::test::HeadlessEngineTest {
public:
    /// The server every test of this program shares, started by the first test that asks for it.
    static ht::test::LabServerProcess& SharedServer() {
        static ht::test::LabServerProcess server;
        return server;
    }

    /// A record as the server sends it, without a picture.
    static AnimatronicInfoPtr Record(int id, std::string language, std::string createdAt, int likes = 0) {
        auto r = std::make_shared<AnimatronicInfo>();
        r->id = id;
        r->name = "Creation " + std::to_string(id);
        r->description = "made for a test";
        r->language = std::move(language);
        r->likes = likes;
        r->created_at = std::move(createdAt);
        r->creatorId = "7";
        r->creatorUsername = "Tester";
        r->lastTimeLikesUpdate = r->created_at;
        return r;
    }

protected:
    void SetUp() override {
        StartScreens(dir.path());
        ht::HttpClient::Settings() = ht::HttpSettings{};
        ht::PrefsStore::Load(dir.File("prefs.json"));
        engine->AddFrameHook(ht::StringTables::Tick);
        engine->AddFrameHook(ht::HttpClient::Poll);
        RegisterGame();
        UseServer(SharedServer().BaseUrl());
    }
    void TearDown() override {
        StopScreens();
        ht::PrefsStore::Close();
    }

    void UseServer(const std::string& base) {
        std::string error;
        ASSERT_TRUE(QornApi::SetBaseUrl(base, error)) << error;
    }

    /// Loads the scene and runs its first frame.
    void Load(const std::string& scene) {
        ASSERT_TRUE(ht::SceneManager::LoadNow(scene)) << scene;
        Frames(1);
    }
    /// Steps frames, a millisecond of wall time apart (replies come on the wall clock), until `done` holds;
    /// false when `seconds` of wall time went first.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            SDL_Delay(1);
        }
        return true;
    }
    std::string Scene() const { return ht::SceneManager::ActiveSceneName(); }
    /// A finger taps the object where a player could, then lifts; two frames.
    void Tap(const std::string& path) {
        const int finger = FingerDown(Object(path));
        Frames(1);
        FingerUp(finger);
        Frames(1);
    }

    /// The device's cache holds these records, and its last update is so recent that the server has nothing
    /// newer: the lab shows exactly them.
    void SeedCache(const std::vector<AnimatronicInfoPtr>& records) {
        ht::PrefsStore::SetString(AnimatronicsCacheManager::AnimatronicsCacheKey,
                                  ht::JsonCodec::Write(AnimatronicsList(records)));
        ht::PrefsStore::SetString(TimeUtils::ZeroTimeZonePrefKey, "2999-01-01 00:00:00");
        AnimatronicsCacheManager::ForgetLoadedCache();
    }

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;
};

}  // namespace hollowtide::test
