// A small night of our own for the enemies: a controller with its audio source and computer, the two office
// zones, the enemy manager with a figure for every enemy and camera and every office figure, Ronald's escape
// clip of a known length, and Bob. Run headless frame by frame at 60 frames a second, the trace caught.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BertUpdator.h"
#include "enemies/BobController.h"
#include "enemies/NightEnemies.h"
#include "enemies/EduardUpdator.h"
#include "enemies/EnemyManager.h"
#include "enemies/NewBertUpdator.h"
#include "enemies/NewGarryUpdator.h"
#include "enemies/NewRonaldUpdator.h"
#include "enemies/RonaldUpdator.h"
#include "progress/CustonMightmareSettings.h"
#include "night/Flashlight.h"
#include "night/LeveController.h"
#include "night/OfficeDark.h"
#include "progress/EnemyRoster.h"
#include "progress/Parameters.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/UserData.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

class EnemyTest : public ht::test::HeadlessEngineTest {
public:
    static constexpr float kEscapeLength = 1.5f;

protected:
    void SetUp() override {
        StartEngine(dir.path());
        ht::Assets::SetRoot(dir.path() + "/assets");
        for (int pose = 1; pose <= 4; ++pose)
            WritePicture(dir.path() + "/assets/Images/charapters/bob/bob" + std::to_string(pose) + ".png");
        ht::PrefsStore::SetString("Difficulty", "Normal");
        Parameters::CurrentNight = 5;
        ht::SceneManager::Register("Enemies", [this](ht::Scene& scene) { Build(scene); });
    }

    void TearDown() override {
        StopEngine();
        extraUpdators.clear();
    }

public:
    static void WritePicture(const std::string& file) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 60, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }

    /// A Custom Nightmare night in which only these enemies take part, each at `difficulty`.
    static void CustomNight(std::initializer_list<const char*> active, float difficulty = 5) {
        Parameters::CurrentNight = 9;
        for (const EnemyEntry& enemy : kEnemyRoster) {
            bool on = false;
            for (const char* a : active) on = on || std::string(a) == enemy.name;
            SetActive(enemy.name, on);
            SetDifficulty(enemy.name, difficulty);
        }
    }
    /// The roster's enemy of that name ("New Bert").
    static EnemyId Named(const std::string& enemy) {
        for (size_t i = 0; i < std::size(kEnemyRoster); ++i)
            if (enemy == kEnemyRoster[i].name) return static_cast<EnemyId>(i);
        throw std::invalid_argument("no enemy " + enemy);
    }
    static void SetActive(const std::string& enemy, bool on) { CustonMightmareSettings::Active(Named(enemy), on); }
    static void SetDifficulty(const std::string& enemy, float d) {
        CustonMightmareSettings::Difficult(Named(enemy), d);
    }

    /// Loads the night for `Parameters::CurrentNight` and runs its first frame (the start work).
    void Load() {
        ht::SceneManager::LoadNow("Enemies");
        Frames(1);
    }
    /// Steps frame by frame until `done` holds; false when `seconds` ran out first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const long frames = std::lround(seconds * kFps);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    LeveController& Night() const { return *LeveController::Instance; }
    EnemyManager& Manager() const { return *EnemyManager::Instance; }

    ht::GameObject* Find(const std::string& path) const {
        return ht::SceneManager::GetActiveScene()->FindPath(path);
    }
    bool Office(const std::string& figure) const { return Find("EnemyManager/OfficeEnemies/" + figure)->activeSelf(); }
    bool Camera(const std::string& figure) const { return Find("EnemyManager/Enemies/" + figure)->activeSelf(); }
    /// The camera figures shown, in scene order.
    std::vector<std::string> CameraShown() const {
        std::vector<std::string> shown;
        for (const auto& c : Find("EnemyManager/Enemies")->children())
            if (c->activeSelf()) shown.push_back(c->name());
        return shown;
    }
    std::vector<std::string> OfficeShown() const {
        std::vector<std::string> shown;
        for (const auto& c : Find("EnemyManager/OfficeEnemies")->children())
            if (c->activeSelf()) shown.push_back(c->name());
        return shown;
    }

    /// The flashlight on a zone, "left door" or "right door", as its press does; true when it went on.
    bool Light(const std::string& zone) {
        return Night().SwitchOnFlashlight(Find("Office/" + zone)->GetComponent<OfficeDark>());
    }
    void Dark() { Night().SwitchOffFlashlight(); }

    /// "Attack" events for one enemy.
    size_t Attacks(const std::string& enemy) const {
        size_t count = 0;
        for (const auto& l : trace.Where("analytics", "event", "Attack")) count += l["props"]["enemy"] == enemy;
        return count;
    }
    size_t AllAttacks() const { return trace.Where("analytics", "event", "Attack").size(); }
    size_t Sounds(const std::string& clip) const { return trace.Where("sound", "clip", clip).size(); }

    /// Whether the night controller creates the six updaters (off for tests of the manager alone).
    bool withEnemies = true;
    /// Whether the scene has Bob.
    bool withBob = true;
    /// Times the night ended (its game-over event), counted from the start work on.
    int gameOvers = 0;

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;
    /// Updaters a test builds itself: kept until the scene and its routines are gone.
    std::vector<std::shared_ptr<void>> extraUpdators;

private:
    void Build(ht::Scene& scene) {
        gameOvers = 0;
        ht::GameObject& night = scene.CreateRoot("Night");
        night.AddComponent<ht::AudioSource>().playOnAwake = false;
        auto& controller = night.AddComponent<LeveController>();
        controller.enemies = withEnemies;
        controller.createEnemies = NightEnemies::CreateUpdators;
        controller.Computer = &night.AddChild("Computer");
        controller.OnGameOver.Subscribe([this] { ++gameOvers; });

        ht::GameObject& office = scene.CreateRoot("Office");
        for (const char* zone : {"left door", "right door"}) {
            ht::GameObject& z = office.AddChild(zone);
            z.AddComponent<ht::SpriteRenderer>(ht::Sprite::Solid(4, 4, {0, 0, 0, 1}), 2);
            z.AddComponent<OfficeDark>().darkName = zone;
        }

        ht::GameObject& root = scene.CreateRoot("EnemyManager");
        root.AddComponent<ht::AudioSource>().playOnAwake = false;
        auto& manager = root.AddComponent<EnemyManager>();
        manager.Enemies = &root.AddChild("Enemies");
        manager.OfficeEnemies = &root.AddChild("OfficeEnemies");
        manager.ronaldEscape = std::make_shared<ht::AudioClip>("Audio/night/ronaldEscape", 2.0f);
        manager.garryQuacking = std::make_shared<ht::AudioClip>("Audio/night/garryQuacking", 0.5f);
        // Every enemy's figure in every camera room, and the fool's: a walk that went astray shows a figure too.
        for (const EnemyEntry& enemy : kEnemyRoster)
            if (!enemy.routes.empty())
                for (const char* room : kCameraRooms)
                    manager.Enemies->AddChild(std::string(enemy.prefix) + room).SetActive(false);
        for (const char* room : kCameraRooms) manager.Enemies->AddChild(std::string("fool ") + room).SetActive(false);
        for (const EnemyEntry& enemy : kEnemyRoster)
            for (const char* name : enemy.officeFigures) {
                ht::GameObject& figure = manager.OfficeEnemies->AddChild(name);
                figure.SetActive(false);
                if (std::string(name) == "ronald left door") {
                    auto& escape = figure.AddComponent<ht::Animation>();
                    escape.playAutomatically = false;
                    escape.AddClip(std::make_shared<ht::AnimationClip>("escape", kEscapeLength));
                }
            }

        if (withBob) {
            ht::GameObject& bob = scene.CreateRoot("Bob");
            bob.transform.localPosition = {3, 0.1f, 0.5f};
            bob.AddComponent<ht::SpriteRenderer>(ht::Sprite::Solid(4, 4, {1, 1, 1, 1}, "scene bob"), 1);
            bob.AddComponent<BobController>();
        }
    }
};

}  // namespace hollowtide::test
