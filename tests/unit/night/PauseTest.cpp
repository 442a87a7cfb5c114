// The pause as a player meets it: Escape, a lost focus, and a night that is over.
#include "night/NightFixture.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

class PauseTest : public NightTest {
protected:
    void Key(const char* name) {
        ht::Input::KeyPressed(name);
        Frames(1);
    }
    bool PauseShown() const { return Find("PauseScreen")->activeSelf(); }
};

TEST_F(PauseTest, EscapeTogglesThePauseScreenInANight) {
    Load(3);
    Seconds(10);
    Key("Escape");
    EXPECT_TRUE(EndScreen::IsPaused());
    EXPECT_TRUE(PauseShown());
    const std::string time = Find("TimeText")->GetComponent<ht::Text>()->text;
    Seconds(30);
    EXPECT_EQ(Find("TimeText")->GetComponent<ht::Text>()->text, time);
    Key("Escape");
    EXPECT_FALSE(EndScreen::IsPaused());
    EXPECT_FALSE(PauseShown());
    Key("Return");
    EXPECT_FALSE(EndScreen::IsPaused()) << "only Escape pauses";
}

TEST_F(PauseTest, ALostFocusLeavesThePauseScreenUpForTheReturn) {
    Load(3);
    Seconds(5);
    engine->SetFocus(false);
    Seconds(2);
    engine->SetFocus(true);
    Seconds(20);
    EXPECT_TRUE(EndScreen::IsPaused());
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(Find("TimeText")->GetComponent<ht::Text>()->text, "00:05 AM") << "the night waits for the player";
    Click("ResumeButton");
    EXPECT_FALSE(EndScreen::IsPaused());
    // Already paused by hand: coming back leaves it so, and one resume is enough.
    Key("Escape");
    engine->SetFocus(false);
    engine->SetFocus(true);
    Frames(1);
    EXPECT_TRUE(PauseShown());
    Key("Escape");
    EXPECT_FALSE(EndScreen::IsPaused());
}

// Once an attack lands its jumpscare covers the whole view: the clock, the gauge, the pause and camera controls
// go, and neither Escape nor a lost focus pauses it halfway.
TEST_F(PauseTest, AJumpscareCoversTheControlsAndCannotBePaused) {
    Load(3);
    Seconds(3);
    Night().Lose();
    Frames(1);
    for (const char* control : {"PauseButton", "TimeText", "Flashlight", "CameraButton"})
        EXPECT_FALSE(Find(control)->activeInHierarchy()) << control;
    EXPECT_EQ(Missed(Object("PauseButton")), "inactive");
    Key("Escape");
    engine->SetFocus(false);
    engine->SetFocus(true);
    Frames(1);
    EXPECT_FALSE(EndScreen::IsPaused());
    EXPECT_FALSE(PauseShown());
    Seconds(4);
    EXPECT_TRUE(Find("LoseScreen")->activeSelf()) << "the lose screen comes on time";
    Key("Escape");
    EXPECT_FALSE(PauseShown()) << "nor is the end screen paused";
}

}  // namespace
}  // namespace hollowtide::test
