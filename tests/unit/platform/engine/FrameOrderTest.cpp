/*
 * Checks the order of work within a frame, and how focus and visibility affect time and drawing.
 * Probe components and a recording backend append words to one shared log, and Engine::Step is
 * called by hand so that each frame's words can be compared as a list. The last test uses a
 * backend with its own list and its own clock instead, and lets RunInteractive run until that
 * backend reports a quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace ht::test {
namespace {

// Global because scene components and the backend write to it from places the test holds no
// reference to. Entries stay after a test ends, so a test that reads the log clears it first.
std::vector<std::string> g_log;

// A backend that only notes when the frame is drawn.
class RecordingBackend : public Backend {
public:
    const char* name() const override { return "recording"; }
    bool headless() const override { return true; }
    BackendEvents PumpEvents() override { return {}; }
    void Render(Scene*) override { g_log.push_back("render"); }
    bool SaveScreenshot(Scene*, const std::string&) override { return false; }
    // A constant will do, because these tests hand each frame's length to Step themselves.
    double Now() override { return 0; }
};

class Probe : public Component {
public:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { g_log.push_back("pointer"); }
    // Both routines run as far as their first co_await during the first frame, so they log nothing
    // before the second.
    void Start() override {
        g_log.push_back("start");
        StartRoutine(Routine());
        StartRoutine(AtEnd());
    }
    void Update() override { g_log.push_back("update"); }

    TimedRoutine Routine() {
        co_await NextFrame();
        g_log.push_back("routine");
        // Destroy and LoadScene only ask for the change. The victim's OnDestroy and the new
        // scene's builder run after "end of frame", so this object and its scene last until the
        // frame's work is done.
        GameObject::Destroy(*gameObject().scene()->Find("victim"));
        SceneManager::LoadScene("Next");
    }
    TimedRoutine AtEnd() {
        // Waiting a frame first puts "end of frame" in the same frame as Routine's work, so that
        // the two can be ordered against each other.
        co_await NextFrame();
        co_await EndOfFrame();
        g_log.push_back("end of frame");
    }
};

class Victim : public Component {
public:
    void OnDestroy() override { g_log.push_back("destroy"); }
};

class Spawner : public Component {
public:
    // The child is made while the Start phase is already under way, which is the case tested by
    // the second test below.
    void Start() override { gameObject().AddChild("probe").AddComponent<Probe>(); }
};

TEST(FrameOrderTest, PhasesRunInTheDocumentedOrder) {
    g_log.clear();
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    SceneManager::Register("First", [](Scene& scene) {
        Camera::CreateMain(scene);
        auto& o = scene.CreateRoot("probe");
        o.AddComponent<BoxCollider2D>().size = {2, 2};
        o.AddComponent<Probe>();
        scene.CreateRoot("victim").AddComponent<Victim>();
    });
    SceneManager::Register("Next", [](Scene&) { g_log.push_back("scene load"); });
    Engine engine(std::make_unique<RecordingBackend>());
    // LoadNow builds the scene at once, so the first Step already finds the probe; LoadScene, used
    // in Routine, waits for the end of the frame.
    SceneManager::LoadNow("First");

    engine.Step(1.0f / 60);  // first frame: Start (and the routines' first steps), Update
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "update", "render"}));
    g_log.clear();

    Input::FingerDown(0, {960, 540});  // the centre of the screen, where the probe's collider is
    engine.Step(1.0f / 60);
    // The finger went down before Step, so its pointer call comes ahead of Update in this frame.
    // Drawing comes last, after the destroyed object is gone and the next scene is loaded.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pointer", "update", "routine", "end of frame", "destroy",
                                               "scene load", "render"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    SceneManager::Reset();
    Input::Reset();
}

TEST(FrameOrderTest, ObjectsMadeByAStartStartInTheSameFrame) {
    g_log.clear();
    Time::Reset();
    SceneManager::Reset();
    SceneManager::Register("Spawn", [](Scene& scene) { scene.CreateRoot("spawner").AddComponent<Spawner>(); });
    Engine engine(std::make_unique<RecordingBackend>());
    SceneManager::LoadNow("Spawn");
    engine.Step(1.0f / 60);
    // Spawner logs nothing itself, so these words come from its child. If the child had to wait a
    // frame for its Start, only "render" would be here.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "update", "render"}));
    SceneManager::Reset();
}

TEST(FrameOrderTest, TimeStandsStillWithoutFocus) {
    Time::Reset();
    SceneManager::Reset();
    Engine engine(std::make_unique<RecordingBackend>());
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::time), 0.5f);
    engine.SetFocus(false);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::time), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::realtimeSinceStartup), 1.0f) << "the trace clock runs on";
    engine.SetFocus(true);
    Time::timeScale = 0.5f;
    engine.Step(0.5f);
    // The last half second counts at half speed: 0.5 + 0.5 * 0.5 = 0.75. unscaledTime ignores the
    // scale but also skipped the step without focus, so it is 0.5 + 0.5 = 1.0.
    EXPECT_FLOAT_EQ(static_cast<float>(Time::time), 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::unscaledTime), 1.0f);
    // timeScale is static, and a leftover 0.5 would slow the tests that follow.
    Time::Reset();
}

}  // namespace
}  // namespace ht::test

namespace ht::test {
namespace {

// A window that loses focus, is minimised, comes back and is closed, one event a frame; it notes what each frame
// did: drawn or not, and how long the loop waited for the next.
class WindowScript : public Backend {
public:
    // One entry for each call of PumpEvents. Render and WaitForEvents add to the last entry, so
    // the loop must pump events before it does either.
    std::vector<std::string> frames;
    const char* name() const override { return "window script"; }
    bool headless() const override { return false; }
    BackendEvents PumpEvents() override {
        ++pumps_;
        frames.push_back("");
        BackendEvents e;
        if (pumps_ == 3) e.focusChanged = false;
        if (pumps_ == 5) e.visibilityChanged = false;
        if (pumps_ == 7) e.visibilityChanged = true;
        if (pumps_ == 9) e.focusChanged = true;
        if (pumps_ == 11) e.quit = true;
        return e;
    }
    void Render(Scene*) override { frames.back() += "draw"; }
    void WaitForEvents(double seconds) override {
        frames.back() += " wait " + std::to_string(static_cast<int>(seconds * 1000));
        // The wait only moves the made-up clock forward, so the test does not really sleep.
        now_ += seconds;
    }
    bool SaveScreenshot(Scene*, const std::string&) override { return false; }
    // Each reading of the clock costs a sixtieth of a second. Four frames a second leave 250 ms
    // for each, less about 17 ms already used, which gives the waits of 233 ms after the fraction
    // is cut off.
    double Now() override { return now_ += 1.0 / 60; }

private:
    int pumps_ = 0;
    double now_ = 0;
};

// In the background the window draws a few frames a second, and none while it cannot be seen.
TEST(FrameOrderTest, AnUnfocusedWindowDrawsFewFramesAndAHiddenOneNone) {
    auto backend = std::make_unique<WindowScript>();
    // Taken before the pointer moves into the engine, which then owns the backend; it may be used
    // only while the engine exists.
    WindowScript& window = *backend;
    Engine engine(std::move(backend));
    EXPECT_EQ(engine.RunInteractive(), 0);
    const std::vector<std::string> expected = {
        "draw", "draw",                    // focused
        "draw wait 233", "draw wait 233",  // another window has the focus: 4 frames a second
        " wait 233", " wait 233",          // minimised
        "draw wait 233", "draw wait 233",  // shown again, still in the background
        "draw", "draw",                    // focused again
        "draw"};                           // closed
    EXPECT_EQ(window.frames, expected);
}

}  // namespace
}  // namespace ht::test
