/*
 * Checks the state machine that chooses clips by named flags. A transition leads from one state,
 * or from any state when its source is empty, to a target once the flag has the wanted value, and
 * SetBool makes the switch at once. Entering a state plays its clip from the start; a state
 * without a clip leaves the object as it is. The fixture's mask goes from Idle to MaskUp and
 * MaskDown.
 */
#include "AnimFixture.h"
#include "platform/anim/Animator.h"

namespace ht::test {
namespace {

using P = AnimatedProperty;

// Moves y between two values in half a second, which is four steps; the last key sets the length.
AnimationClipPtr Slide(const std::string& name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->Curve("", P::PositionY, {{0, from}, {0.5f, to}});
    return clip;
}

// A mask that slides up while "IsMaskWear" is true and down when it turns false.
class AnimatorTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        mask = &scene->CreateRoot("Mask");
        animator = &mask->AddComponent<Animator>();
        animator->AddState("Idle", nullptr);
        animator->AddState("MaskUp", Slide("MaskUp", -10, 0));
        animator->AddState("MaskDown", Slide("MaskDown", 0, -10));
        animator->AddTransition("", "IsMaskWear", true, "MaskUp");
        animator->AddTransition("MaskUp", "IsMaskWear", false, "MaskDown");
        animator->onStateEnd.Subscribe([this](const std::string& s) { ended.push_back(s); });
        // Idle has no clip to place the mask, so its lowered position is set by hand.
        mask->transform.localPosition.y = -10;
        scene->GoLive();
        Step();
    }
    float y() const { return mask->transform.localPosition.y; }

    GameObject* mask = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, StartsInTheEntryState) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("IsMaskWear"));
    EXPECT_FLOAT_EQ(y(), -10);
}

TEST_F(AnimatorTest, ParameterSwitchesTheClip) {
    animator->SetBool("IsMaskWear", true);
    EXPECT_TRUE(animator->GetBool("IsMaskWear"));
    EXPECT_EQ(animator->currentState(), "MaskUp");
    Step(2);
    // Two of four steps: halfway from -10 to 0.
    EXPECT_FLOAT_EQ(y(), -5);
    animator->SetBool("IsMaskWear", false);
    EXPECT_EQ(animator->currentState(), "MaskDown");
    EXPECT_FLOAT_EQ(y(), 0) << "entering a state plays its clip from the start";
    Step(4);
    EXPECT_FLOAT_EQ(y(), -10);
    // MaskUp was interrupted halfway, so its end is not raised.
    EXPECT_EQ(ended, std::vector<std::string>{"MaskDown"});
}

TEST_F(AnimatorTest, SettingTheSameValueAgainDoesNotRestart) {
    animator->SetBool("IsMaskWear", true);
    Step(2);
    animator->SetBool("IsMaskWear", true);
    EXPECT_FLOAT_EQ(y(), -5);
    // These two steps complete the four of MaskUp; a restart would have left the mask halfway and
    // raised no end.
    Step(2);
    EXPECT_EQ(ended, std::vector<std::string>{"MaskUp"});
}

TEST_F(AnimatorTest, ParametersSetBeforeStartApplyAtStart) {
    auto& ghost = scene->CreateRoot("Ghost");
    auto& figure = ghost.AddComponent<Animator>();
    auto fade = std::make_shared<AnimationClip>("Leave");
    fade->Curve("", P::PositionX, {{0, 0}, {0.25f, 4}});
    figure.AddState("Present", nullptr);
    figure.AddState("Leave", fade);
    // The flag must start as true: a flag nobody has set, like IsMaskWear above, reads false, and
    // false is the value that sends this figure to Leave.
    figure.AddParameter("Present", true);
    figure.AddTransition("Present", "Present", false, "Leave");
    int gone = 0;
    figure.onStateEnd.Subscribe([&](const std::string& s) { gone += s == "Leave"; });
    Step();
    EXPECT_EQ(figure.currentState(), "Present") << "a declared parameter keeps its value";

    figure.SetBool("Present", false);
    EXPECT_EQ(figure.currentState(), "Leave");
    Step(2);
    EXPECT_EQ(gone, 1);
    EXPECT_FLOAT_EQ(ghost.transform.localPosition.x, 4);
    // Further steps do not raise the end again, although the animator stays in the finished state.
    Step(4);
    EXPECT_EQ(gone, 1);
}

TEST_F(AnimatorTest, ExitTransitionFollowsTheEndOfAClip) {
    animator->AddState("Rest", nullptr);
    animator->AddExitTransition("MaskDown", "Rest");
    animator->SetBool("IsMaskWear", true);
    // Set twice with no step between, so MaskUp gets no time and the four steps below all belong
    // to MaskDown.
    animator->SetBool("IsMaskWear", false);
    Step(4);
    EXPECT_EQ(animator->currentState(), "Rest");
    animator->SetBool("IsMaskWear", true);
    EXPECT_EQ(animator->currentState(), "MaskUp") << "an any-state transition leaves Rest too";
}

}  // namespace
}  // namespace ht::test
