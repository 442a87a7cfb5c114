/*
 * Checks when clip events are called, both through Animation and through an Animator state. Clips
 * built by Clip() write each call into calls, given and atStep, and StepCounted() numbers the
 * steps, so a test can tell which event came in which step. An event is called in the step whose
 * time reaches it, ahead of the clip's end signal. An event may also destroy its object or play
 * another clip.
 */
#include "AnimFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace ht::test {
namespace {

using P = AnimatedProperty;

// A clip of half a second (four frames of 1/8 s) whose events write down their name, the clip time they were
// called at and the object they were given.
class AnimationEventTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        figure = &scene->CreateRoot("Figure");
        figure->AddComponent<Swatch>();
    }
    // Builds a half-second fade with one recording event for each time, in the order given. The
    // three lists grow together, so equal indexes describe the same call.
    std::shared_ptr<AnimationClip> Clip(const std::string& name, bool loop, std::vector<float> times) {
        auto clip = std::make_shared<AnimationClip>(name, 0.5f, loop);
        clip->Curve("", P::GraphicAlpha, {{0, 1}, {0.5f, 0}});
        for (float t : times)
            clip->AddEvent(t, [this, name, t](GameObject& animated) {
                calls.push_back(name + "@" + std::to_string(t));
                given.push_back(&animated);
                atStep.push_back(steps);
            });
        return clip;
    }
    void StepCounted(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step runs, so an event called during the first step records 1.
            ++steps;
            Step();
        }
    }
    GameObject* figure = nullptr;
    std::vector<std::string> calls;
    std::vector<GameObject*> given;
    std::vector<int> atStep;
    int steps = 0;
};

// Formats the time with to_string just as the recording events do, so the texts can be compared
// exactly.
std::string At(const char* clip, float t) { return std::string(clip) + "@" + std::to_string(t); }

TEST_F(AnimationEventTest, EachEventFiresOnceInTheStepThatReachesItAndTheLastAtTheEnd) {
    auto* animation = &figure->AddComponent<Animation>();
    animation->playAutomatically = false;
    std::vector<std::string> ended;
    animation->onEnd.Subscribe([&](const std::string& n) { ended.push_back(n + " ended, " + std::to_string(calls.size())); });
    // The times are given out of order on purpose; the calls are expected in order of time.
    animation->AddClip(Clip("Leave", false, {0.5f, 0, 0.25f}));
    scene->GoLive();
    Step();
    ASSERT_TRUE(animation->Play("Leave"));
    EXPECT_TRUE(calls.empty()) << "nothing is called while the clip is only being started";
    StepCounted(6);
    EXPECT_EQ(calls, (std::vector<std::string>{At("Leave", 0), At("Leave", 0.25f), At("Leave", 0.5f)}));
    // With steps of 0.125 the event at 0 comes in step 1, 0.25 in step 2 and 0.5 in step 4. Steps
    // 5 and 6 show that nothing is called after the end.
    EXPECT_EQ(atStep, (std::vector<int>{1, 2, 4}));
    for (GameObject* g : given) EXPECT_EQ(g, figure);
    EXPECT_EQ(ended, std::vector<std::string>{"Leave ended, 3"}) << "the end event comes before the end is raised";

    // Played again, the clip calls them again.
    animation->Play("Leave");
    StepCounted(4);
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(AnimationEventTest, ALoopingClipCallsItsEventsOncePerLap) {
    auto* animation = &figure->AddComponent<Animation>();
    animation->AddClip(Clip("Pulse", true, {0, 0.3f, 0.5f}));
    scene->GoLive();
    Step();  // starts it
    StepCounted(8);  // two laps of four steps
    EXPECT_EQ(calls, (std::vector<std::string>{At("Pulse", 0), At("Pulse", 0.3f), At("Pulse", 0.5f), At("Pulse", 0),
                                               At("Pulse", 0.3f), At("Pulse", 0.5f), At("Pulse", 0)}));
    // The time 0.3 lies between 0.25 and 0.375, so it is reached in step 3, and in step 7 on the
    // second lap. Step 4 both ends a lap and begins the next, so it calls the event at 0.5 and
    // then the one at 0.
    EXPECT_EQ(atStep, (std::vector<int>{1, 3, 4, 4, 7, 8, 8}));
}

TEST_F(AnimationEventTest, ALongStepCallsEveryEventItPassesAndPausedTimeCallsNone) {
    auto* animation = &figure->AddComponent<Animation>();
    animation->AddClip(Clip("Pulse", true, {0.1f, 0.4f}));
    scene->GoLive();
    Step();
    // 1.25 seconds are two laps of 0.5 and a quarter second more. The full laps call both events,
    // and the rest reaches 0.1 but not 0.4.
    Frame(1.25f);  // two and a half laps in one step
    EXPECT_EQ(calls, (std::vector<std::string>{At("Pulse", 0.1f), At("Pulse", 0.4f), At("Pulse", 0.1f),
                                               At("Pulse", 0.4f), At("Pulse", 0.1f)}));
    calls.clear();
    Time::timeScale = 0;
    Frames(20, kDt);
    EXPECT_TRUE(calls.empty());
    Time::timeScale = 1;
}

// The figure leaves when "Present" turns false, and the end of its leave clip takes it away.
TEST_F(AnimationEventTest, AnAnimatorStateCallsItsClipsEventsAndAnEventMayEndTheObject) {
    auto* animator = &figure->AddComponent<Animator>();
    animator->AddState("Present", nullptr);
    auto leave = Clip("Leave", false, {0.5f});
    // Added after the recording event at the same time, so the call is written down before the
    // object is destroyed.
    leave->AddEvent(0.5f, [](GameObject& animated) { GameObject::Destroy(animated); });
    animator->AddState("Leave", leave);
    animator->AddTransition("Present", "Present", false, "Leave");
    animator->AddParameter("Present", true);
    std::vector<std::string> ended;
    animator->onStateEnd.Subscribe([&](const std::string& s) { ended.push_back(s); });
    scene->GoLive();
    StepCounted(3);
    EXPECT_TRUE(calls.empty());
    animator->SetBool("Present", false);
    // Three steps make 0.375 seconds, still short of the event at 0.5; the fourth step reaches it.
    StepCounted(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(scene->Find("Figure"), nullptr);
    StepCounted(1);
    EXPECT_EQ(calls, std::vector<std::string>{At("Leave", 0.5f)});
    // The state's end is still raised although the event has just destroyed the figure.
    EXPECT_EQ(ended, std::vector<std::string>{"Leave"});
    EXPECT_EQ(scene->Find("Figure"), nullptr);
}

// An event that plays another clip ends the step of the one that called it: later events of the old clip are not
// called, and its end is not raised.
TEST_F(AnimationEventTest, AnEventThatSwitchesTheClipStopsTheOldClipsEvents) {
    auto* animation = &figure->AddComponent<Animation>();
    animation->playAutomatically = false;
    auto first = Clip("First", false, {0.25f, 0.5f});
    // All three events at 0.25 share one time and are called in the order they were added: the
    // record, the switch, then the one that must no longer be called.
    first->AddEvent(0.25f, [animation](GameObject&) { animation->Play("Second"); });
    first->AddEvent(0.25f, [this](GameObject&) { calls.push_back("after the switch"); });
    animation->AddClip(first);
    animation->AddClip(Clip("Second", false, {0.5f}));
    std::vector<std::string> ended;
    animation->onEnd.Subscribe([&](const std::string& n) { ended.push_back(n); });
    scene->GoLive();
    Step();
    animation->Play("First");
    Frame(0.5f);  // reaches 0.25 and the end of First in one step
    EXPECT_EQ(calls, std::vector<std::string>{At("First", 0.25f)});
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(animation->IsPlaying("Second"));
    // Second needs its own four steps to reach 0.5, and only its end is raised.
    StepCounted(4);
    EXPECT_EQ(calls, (std::vector<std::string>{At("First", 0.25f), At("Second", 0.5f)}));
    EXPECT_EQ(ended, std::vector<std::string>{"Second"});
}

TEST_F(AnimationEventTest, AnEventDoesNotLengthenTheClip) {
    // No length is given, so the curve's last key sets it to 0.25; the event at 2 does not count.
    auto clip = std::make_shared<AnimationClip>("Short");
    clip->Curve("", P::GraphicAlpha, {{0, 1}, {0.25f, 0}});
    clip->AddEvent(2, [this](GameObject&) { calls.push_back("late"); });
    EXPECT_FLOAT_EQ(clip->length, 0.25f);
    auto* animation = &figure->AddComponent<Animation>();
    animation->AddClip(clip);
    scene->GoLive();
    // Forty frames are 5 seconds, well past the event's time, but the clip stopped at its own end
    // long before.
    Frames(40, kDt);
    EXPECT_TRUE(calls.empty()) << "an event beyond the clip's end is never reached";
}

}  // namespace
}  // namespace ht::test
