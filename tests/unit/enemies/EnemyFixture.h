// The enemies in the real scene "Game", with the game's own content: the night controller, the office zones, the
// enemy manager with the figures the cast builds, Ronald's escape and Bob. Run headless frame by frame at 60 frames
// a second, the trace caught.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/BertUpdator.h"
#include "enemies/BobController.h"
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
#include "scenes/GameScene.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

class EnemyTest : public ht::test::HeadlessEngineTest {
public:
    /// The length of the cast's escape clip of Ronald: his figure goes when it has played.
    static constexpr float kEscapeLength = 1.0f;

protected:
    void SetUp() override {
        StartEngine(dir.path());
        ht::Assets::SetRoot(ht::test::SourceDir() + "/assets");
        ht::PrefsStore::SetString("Difficulty", "Normal");
        Parameters::CurrentNight = 5;
        ht::SceneManager::Register("Game", [this](ht::Scene& scene) { Build(scene); });
        ht::SceneManager::Register("StartScene", [](ht::Scene&) {});
        RegisterNewspapers();
    }

    void TearDown() override {
        StopEngine();
        extraUpdators.clear();
    }

public:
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
        ht::SceneManager::LoadNow("Game");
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
    bool Office(const std::string& figure) const { return Manager().OfficeEnemies->Find(figure)->activeSelf(); }
    bool Camera(const std::string& figure) const { return Manager().Enemies->Find(figure)->activeSelf(); }
    /// The camera figures shown, in scene order.
    std::vector<std::string> CameraShown() const {
        std::vector<std::string> shown;
        for (const auto& c : Manager().Enemies->children())
            if (c->activeSelf()) shown.push_back(c->name());
        return shown;
    }
    std::vector<std::string> OfficeShown() const {
        std::vector<std::string> shown;
        for (const auto& c : Manager().OfficeEnemies->children())
            if (c->activeSelf()) shown.push_back(c->name());
        return shown;
    }

    /// The flashlight on a zone, "left door" or "right door", as its press does; true when it went on.
    bool Light(const std::string& zone) {
        return Night().SwitchOnFlashlight(Find(zone)->GetComponent<OfficeDark>());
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
    /// Ronald's escape and New Garry's quack, as the cast loads them.
    static constexpr const char* kEscapeSound = "Audio/enemies/ronaldEscape";
    static constexpr const char* kQuack = "Audio/enemies/quack";
    bool ComputerShown() const { return Night().Computer->activeSelf(); }

    /// Whether the night has its enemies: the six walkers' updaters and Bob's controller (off for tests of the
    /// manager alone), as the driver's `enemies on|off`.
    bool withEnemies = true;
    /// Times the night ended (its game-over event), counted from the start work on.
    int gameOvers = 0;

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;
    /// Updaters a test builds itself: kept until the scene and its routines are gone.
    std::vector<std::shared_ptr<void>> extraUpdators;

private:
    void Build(ht::Scene& scene) {
        gameOvers = 0;
        GameSceneOptions::enemies = withEnemies;
        BuildGameScene(scene);
        scene.FindComponent<LeveController>()->OnGameOver.Subscribe([this] { ++gameOvers; });
    }
};

}  // namespace hollowtide::test
