// The monitor, the mask and the flashlight keep out of each other's way, and nothing changes while paused or
// once the night is over.
#include "night/NightFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace hollowtide::test {
namespace {

struct State {
    bool monitor, mask, lit;
};

class ExclusionsTest : public NightTest {
protected:
    State Now() const {
        return {Night().IsCameraMenuOpen(), Night().IsMaskWear(),
                Find("left door")->GetComponent<ht::SpriteRenderer>()->color.a == 0};
    }
    size_t NightSounds() const { return trace.OfType("sound").size(); }
};

TEST_F(ExclusionsTest, WhatEachModeBlocks) {
    enum class Setup { Monitor, Mask, Paused, Lost };
    enum class Action { Camera, MaskTap, DoorPress };
    struct Case {
        Setup setup;
        Action action;
        bool changes;
    };
    const Case cases[] = {
        {Setup::Monitor, Action::Camera, true},     {Setup::Monitor, Action::MaskTap, false},
        {Setup::Monitor, Action::DoorPress, false}, {Setup::Mask, Action::Camera, false},
        {Setup::Mask, Action::DoorPress, true},     {Setup::Paused, Action::Camera, false},
        {Setup::Paused, Action::MaskTap, false},    {Setup::Paused, Action::DoorPress, false},
        {Setup::Lost, Action::Camera, false},       {Setup::Lost, Action::DoorPress, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setup " << int(c.setup) << " action " << int(c.action));
        Load(3);
        switch (c.setup) {
            case Setup::Monitor: Click("CameraButton"); break;
            case Setup::Mask: Tap("Mask"); break;
            case Setup::Paused: Click("PauseButton"); break;
            case Setup::Lost: Night().Lose(); break;
        }
        Frames(1);
        const State before = Now();
        const size_t sounds = NightSounds();
        // What a mode covers (the monitor over the office, the pause screen over everything) or a lost night
        // takes away, a finger cannot reach: that blocks it as surely as the guards do.
        const char* target = c.action == Action::Camera ? "CameraButton" : c.action == Action::MaskTap ? "Mask" : "left door";
        const std::string missed = Missed(Object(target));
        if (!missed.empty()) {
            EXPECT_FALSE(c.changes) << missed;
        } else if (c.action == Action::DoorPress) {
            Press(target);
        } else {
            Tap(target);
        }
        const State after = Now();
        const bool changed =
            after.monitor != before.monitor || after.mask != before.mask || after.lit != before.lit;
        EXPECT_EQ(changed, c.changes);
        EXPECT_EQ(NightSounds() > sounds, c.changes);
        if (EndScreen::IsPaused()) EndScreen::Instance->Resume();
        ht::SceneManager::UnloadAll();
    }
}

TEST_F(ExclusionsTest, WithTheMonitorOpenAReleaseStillDarkensTheZoneButKeepsTheLightAsItIs) {
    Load(3);
    Press("left door");
    ASSERT_TRUE(Now().lit);
    Click("CameraButton");
    Frames(1);
    ASSERT_TRUE(Night().IsCameraMenuOpen());
    const size_t clicks = Sounds("flashlight").size();
    Release("left door");
    EXPECT_FALSE(Now().lit);
    EXPECT_EQ(Sounds("flashlight").size(), clicks);
    // Switching the light off is blocked by the monitor alone: the flashlight still drains.
    EXPECT_TRUE(Night().flashlight()->IsOn());
}

// Alt-tab, a second window, a phone call: every press ends as a lift of the finger would.
TEST_F(ExclusionsTest, ALostFocusEndsTheHeldLightAsALiftWould) {
    Load(3);
    Press("left door");
    Press("right door");
    ASSERT_TRUE(Now().lit);
    engine->SetFocus(false);
    EXPECT_FALSE(Now().lit);
    EXPECT_FALSE(Find("right door")->GetComponent<ht::SpriteRenderer>()->color.a == 0);
    EXPECT_FALSE(Night().flashlight()->IsOn());
    engine->SetFocus(true);
    const float charge = Night().flashlight()->Charge();
    Seconds(2);
    EXPECT_FLOAT_EQ(Night().flashlight()->Charge(), charge) << "no finger is down: nothing drains";
    Release("left door");  // the finger that left the glass comes up later: nothing of it is left to end
    Release("right door");
    EXPECT_FALSE(Now().lit);
    EXPECT_FALSE(Night().flashlight()->IsOn());
}

TEST_F(ExclusionsTest, SwitchingTheLightOffWorksWhilePaused) {
    Load(3);
    Press("left door");
    PauseGame();
    Release("left door");
    EXPECT_FALSE(Now().lit);
    EXPECT_FALSE(Night().flashlight()->IsOn());
    EXPECT_EQ(Sounds("flashlight").size(), 2u);
}

TEST_F(ExclusionsTest, TheMaskGoesOnWithATapAndOffOnlyWithItsControl) {
    Load(3);
    auto* animator = Find("Mask")->GetComponent<ht::Animator>();
    Tap("Mask");
    EXPECT_TRUE(Night().IsMaskWear());
    EXPECT_TRUE(animator->GetBool("IsMaskWear"));
    EXPECT_EQ(Sounds("maskIn").size(), 1u);
    EXPECT_EQ(Sounds("maskBreath").size(), 1u);
    Seconds(1);
    EXPECT_TRUE(Find("MaskFace")->activeInHierarchy());

    // Where the bar was, the finger now finds the mask's own control.
    EXPECT_EQ(Missed(Object("Mask")), "covered by HUD/Mask/MaskFace/MaskOffButton");
    EXPECT_EQ(Sounds("maskIn").size(), 1u);
    EXPECT_TRUE(Sounds("maskOut").empty());

    Click("MaskOffButton");
    Frames(1);
    EXPECT_FALSE(Night().IsMaskWear());
    EXPECT_FALSE(animator->GetBool("IsMaskWear"));
    EXPECT_EQ(Sounds("maskOut").size(), 1u);
    Seconds(1);
    EXPECT_FALSE(Find("MaskFace")->activeInHierarchy());
}

TEST_F(ExclusionsTest, AtGameOverTheWornMaskDisappearsAndStaysWorn) {
    Load(3);
    Tap("Mask");
    ASSERT_TRUE(Night().IsMaskWear());
    Night().Lose();
    Frames(1);
    EXPECT_EQ(Find("Mask"), nullptr);
    EXPECT_EQ(Find("MaskOffButton"), nullptr);
    EXPECT_TRUE(Night().IsMaskWear());
    EXPECT_EQ(Night().OnGameOver.Count(), 0u);
}

}  // namespace
}  // namespace hollowtide::test
