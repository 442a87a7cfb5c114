/*
 * Checks when a coroutine started on a component resumes, and what ends it early. StartRoutine
 * runs the body up to its first wait; after that the scene resumes it in the routine phase of
 * Frame, which follows the updates, or in the end-of-frame phase. Routines belong to their host,
 * so stopping, deactivating or destroying the host, or unloading the scene, must end them without
 * running another step. Frames last 1/60 s by default, and the frame counts in the tests are
 * worked out from that.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/TimedRoutine.h"

namespace ht::test {
namespace {

class RoutineTest : public CoreFixture {
protected:
    // The base SetUp must come first because it makes the scene. GoLive makes the host active,
    // without which it could not start routines.
    void SetUp() override {
        CoreFixture::SetUp();
        object = &scene->CreateRoot("host");
        host = &object->AddComponent<Host>();
        scene->GoLive();
    }
    // The scene owns both; the pointers dangle once a test has destroyed the object or reset the
    // scene.
    GameObject* object = nullptr;
    Host* host = nullptr;
};

// The coroutine keeps a reference to mark, not a copy, so the caller's int must outlive the last
// resume.
TimedRoutine WaitThenMark(double seconds, int& mark) {
    co_await WaitForSeconds(seconds);
    mark = 1;
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    std::vector<int> steps;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda needs
    // a name that outlives the routine; calling a temporary would leave the body with dangling
    // captures after its first wait.
    auto routine = [&]() -> TimedRoutine {
        steps.push_back(1);
        co_await NextFrame();
        steps.push_back(2);
    };
    host->StartRoutine(routine());
    EXPECT_EQ(steps, std::vector<int>{1});
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTime) {
    int mark = 0;
    host->StartRoutine(WaitThenMark(1.0, mark));
    Frames(59);
    EXPECT_EQ(mark, 0);
    Frame();
    EXPECT_EQ(mark, 1) << "60 frames of 1/60 s make one second";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
    int mark = 0;
    host->StartRoutine(WaitThenMark(0.5, mark));
    Frames(10);
    Time::timeScale = 0;
    Frames(600);
    EXPECT_EQ(mark, 0) << "ten seconds of pause must not count";
    Time::timeScale = 1;
    // Ten frames counted before the pause, so these 19 make 29/60 s, about 0.483 s, just short of
    // 0.5; the next frame completes the wait.
    Frames(19);
    EXPECT_EQ(mark, 0);
    Frame();
    EXPECT_EQ(mark, 1);
}

// The wait is over as soon as it begins, yet the routine must not carry on inside StartRoutine.
// This lets a loop around a zero wait give each frame its turn.
TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
    int mark = 0;
    host->StartRoutine(WaitThenMark(0, mark));
    EXPECT_EQ(mark, 0);
    Frame();
    EXPECT_EQ(mark, 1);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    bool flag = false;
    int tests = 0;
    int resumed = 0;
    auto routine = [&]() -> TimedRoutine {
        co_await WaitUntil([&] {
            ++tests;
            return flag;
        });
        ++resumed;
    };
    host->StartRoutine(routine());
    EXPECT_EQ(tests, 0) << "not tested in the frame in which the wait began";
    Frames(3);
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(resumed, 0);
    // True and false again between two tests: the routine never sees it.
    flag = true;
    flag = false;
    Frame();
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frame();
    EXPECT_EQ(resumed, 1);
    // Three tests in the first frames, one after the flag flickered and one that saw it true;
    // setting the flag runs no test by itself.
    EXPECT_EQ(tests, 5);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutine) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(WaitThenMark(0.1, a));
    host->StartRoutine(WaitThenMark(0.1, b));
    host->StopRoutine(ha);
    Frames(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutine) {
    int after = 0;
    auto routine = [&]() -> TimedRoutine {
        co_await NextFrame();
        // The routine stops itself while it is running, so its body goes on to the next co_await
        // and must never return from it. LiveCount then shows that nothing is left behind.
        host->StopAllRoutines();
        co_await NextFrame();
        after = 1;
    };
    host->StartRoutine(routine());
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->routines().LiveCount(), 0u);
}

// Raises a flag from its destructor, so that a test can tell when the coroutine frame holding it
// is destroyed. The flag must outlive that frame.
struct DestructionProbe {
    bool* destroyed;
    ~DestructionProbe() { *destroyed = true; }
};

TEST_F(RoutineTest, DestroyedHostNeverResumesAndFreesTheFrame) {
    int mark = 0;
    bool localDestroyed = false;
    auto routine = [&]() -> TimedRoutine {
        DestructionProbe probe{&localDestroyed};
        co_await WaitForSeconds(0.5);
        mark = 1;
    };
    host->StartRoutine(routine());
    Frame();
    GameObject::Destroy(*object);
    // Sixty frames are a full second, well past the 0.5 s wait, so a routine that was still alive
    // would have set the mark.
    Frames(60);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(localDestroyed) << "the routine's locals (a pending request, say) must be released";
}

TEST_F(RoutineTest, DeactivatedHostEndsItsRoutines) {
    int mark = 0;
    host->StartRoutine(WaitThenMark(0.1, mark));
    // No frame runs between the two calls, so the routine has to end in the deactivation itself; a
    // check made later in the frame would find the host active again.
    object->SetActive(false);
    object->SetActive(true);
    Frames(30);
    EXPECT_EQ(mark, 0);
}

TEST_F(RoutineTest, InactiveHostCannotStartARoutine) {
    int mark = 0;
    object->SetActive(false);
    // The handle returned tests false when the routine was refused. It is dropped, not postponed:
    // activating the host afterwards does not start it.
    EXPECT_FALSE(host->StartRoutine(WaitThenMark(0, mark)));
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(mark, 0);
}

TEST_F(RoutineTest, AwaitingANestedRoutineWaitsForItsEnd) {
    std::vector<std::string> steps;
    auto inner = [&]() -> TimedRoutine {
        steps.push_back("inner start");
        co_await WaitForSeconds(0.5);
        steps.push_back("inner end");
    };
    auto outer = [&]() -> TimedRoutine {
        steps.push_back("outer start");
        // The inner routine starts within this co_await, so both start steps are logged before any
        // frame. When it ends at frame 30, the outer one continues in that same frame.
        co_await inner();
        steps.push_back("outer end");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(29);
    EXPECT_EQ(steps.size(), 2u);
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, ExceptionInANestedRoutineReachesTheAwaitingOne) {
    bool caught = false;
    auto inner = []() -> TimedRoutine {
        // The wait makes the exception come out of a later resume instead of the initial call, and
        // it must still surface at the outer routine's co_await.
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    auto outer = [&]() -> TimedRoutine {
        try {
            co_await inner();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    host->StartRoutine(outer());
    Frame();
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, AnUncaughtExceptionEndsOnlyThatRoutine) {
    int other = 0;
    auto failing = []() -> TimedRoutine {
        // Waiting first makes the throw happen in the scene's routine phase, which has to survive
        // it and go on to the other routine.
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    host->StartRoutine(failing());
    host->StartRoutine(WaitThenMark(0.1, other));
    Frames(10);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(scene->routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    std::vector<std::string> steps;
    class Updater : public Component {
    public:
        explicit Updater(std::vector<std::string>& s) : s_(s) {}
        void Update() override { s_.push_back("update"); }
        std::vector<std::string>& s_;
    };
    object->AddComponent<Updater>(steps);
    auto routine = [&]() -> TimedRoutine {
        co_await NextFrame();
        steps.push_back("routine");
        co_await EndOfFrame();
        steps.push_back("end of frame");
        // Awaited during the end-of-frame phase itself, this waits for the next frame's phase;
        // resuming in the current one could keep a loop of such waits from ever finishing the
        // frame.
        co_await EndOfFrame();
        steps.push_back("next end of frame");
    };
    host->StartRoutine(routine());
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"update", "routine", "end of frame"}));
    Frame();
    EXPECT_EQ(steps.back(), "next end of frame");
}

TEST_F(RoutineTest, AsyncOperationResumesTheFrameAfterItIsDone) {
    class Operation : public AsyncOperation {
    public:
        bool done = false;
        bool IsDone() const override { return done; }
    } op;
    int mark = 0;
    auto routine = [&]() -> TimedRoutine {
        // The operation is polled through IsDone and does not signal. It is set done between
        // frames here, so the next Frame notices it and resumes the routine.
        co_await op;
        mark = 1;
    };
    host->StartRoutine(routine());
    Frames(3);
    EXPECT_EQ(mark, 0);
    op.done = true;
    Frame();
    EXPECT_EQ(mark, 1);
}

TEST_F(RoutineTest, SceneUnloadDestroysRoutinesWithoutResuming) {
    int mark = 0;
    bool localDestroyed = false;
    auto routine = [&]() -> TimedRoutine {
        DestructionProbe probe{&localDestroyed};
        co_await WaitForSeconds(0.1);
        mark = 1;
    };
    host->StartRoutine(routine());
    // The lambda and the flag are still alive here, so the probe can write its flag while the
    // scene destroys the suspended coroutine.
    scene.reset();
    EXPECT_TRUE(localDestroyed);
    EXPECT_EQ(mark, 0);
}

}  // namespace
}  // namespace ht::test
