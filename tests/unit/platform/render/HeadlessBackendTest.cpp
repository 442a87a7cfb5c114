/*
 * Runs the engine on the headless backend and checks that it reports no events, that its clock
 * follows the stepped frames, and that fingers fed to Input reach a UI button. The tests load a
 * scene through SceneManager, step an Engine by hand and read the outcome from g_log, which the
 * button's Tappable writes. Scenes, input and presses are static state, so the fixture clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

namespace ht::test {
namespace {

// Tappable keeps a reference to this log, so it has to outlive the scene.
std::vector<std::string> g_log;

void BuildButtonScene(Scene& scene) {
    Camera::CreateMain(scene);
    GameObject& canvas = MakeCanvas(scene, "Canvas");
    MakeBox(canvas, "Play", {800, 500, 320, 80}).AddComponent<Tappable>(g_log, "Play");
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Time::Reset();
        Input::Reset();
        PointerRouter::Reset();
    }
    void TearDown() override {
        SceneManager::Reset();
        PointerRouter::Reset();
        Input::Reset();
    }
};

TEST_F(Headless, HasNoEventsOfItsOwnAndKeepsTheSteppedClock) {
    auto backend = MakeHeadlessBackend();
    EXPECT_TRUE(backend->headless());
    EXPECT_STREQ(backend->name(), "headless");
    const BackendEvents events = backend->PumpEvents();
    EXPECT_FALSE(events.quit);
    EXPECT_FALSE(events.focusChanged);
    EXPECT_FALSE(events.audioDevicesChanged);

    SceneManager::Register("Buttons", BuildButtonScene);
    ASSERT_TRUE(SceneManager::LoadNow("Buttons"));
    Engine engine(std::move(backend));
    // 30 steps of 1/60 s add up to the 0.5 s expected below.
    for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
    EXPECT_NEAR(engine.backend().Now(), 0.5, 1e-6);  // the frames' time, not the wall clock's
}

TEST_F(Headless, TheEngineRoutesFingersFedToInput) {
    SceneManager::Register("Buttons", BuildButtonScene);
    ASSERT_TRUE(SceneManager::LoadNow("Buttons"));
    Engine engine(MakeHeadlessBackend());
    engine.Step(1 / 60.f);
    GameObject* play = SceneManager::GetActiveScene()->Find("Play");
    const auto centre = PointerRouter::ScreenCenter(*play);
    ASSERT_TRUE(centre);
    Input::FingerDown(0, *centre);
    engine.Step(1 / 60.f);
    EXPECT_EQ(PointerRouter::PressedObject(0), play);
    // Lifted in a later frame than the press, so PressedObject could be read in between.
    Input::FingerUp(0, *centre);
    engine.Step(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Play:Down", "Play:Up", "Play:Click"}));
}

}  // namespace
}  // namespace ht::test
