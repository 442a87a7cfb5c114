// The pause as a player meets it: Escape, a lost focus, and a night that is over.
#include <set>

#include "enemies/EnemyManager.h"
#include "night/NightFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

class PauseTest : public LocalizedNightTest {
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

// The night's sounds stop with its clock and go on from where they were: the call under the pause screen would
// otherwise run ahead of its subtitles. A sound its owner had paused (the mask's breath, the mask off) stays so.
TEST_F(PauseTest, ThePauseHoldsTheNightsSoundsAndTheResumeCarriesOnWithThem) {
    Load(1);
    Seconds(20);  // the ring has played through: the call speaks
    // The mask on and off again: its breath is paused by the mask itself.
    Tap("Mask");
    Seconds(1);
    Tap("MaskOffButton");
    Seconds(1);
    ht::AudioSource& hum = *Object("NightSounds/Ambience").GetComponent<ht::AudioSource>();
    ht::AudioSource& breath = *Object("Mask").GetComponent<ht::AudioSource>();
    ASSERT_TRUE(hum.isPlaying());
    ASSERT_FALSE(breath.isPlaying());
    Key("Escape");
    const float into = hum.time();
    EXPECT_FALSE(hum.isPlaying());
    Seconds(10);
    EXPECT_FLOAT_EQ(hum.time(), into);
    std::set<std::string> held;
    for (const auto& l : trace.Where("sound", "action", "hold")) held.insert(l["source"].get<std::string>());
    EXPECT_TRUE(held.count("Phone")) << "the call";
    EXPECT_TRUE(held.count("NightSounds/Ambience")) << "the office's hum";
    EXPECT_FALSE(held.count("Mask")) << "paused already";
    Key("Escape");
    std::set<std::string> released;
    for (const auto& l : trace.Where("sound", "action", "release")) released.insert(l["source"].get<std::string>());
    EXPECT_EQ(released, held);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_FALSE(breath.isPlaying()) << "the resume gives back only what the pause took";
    Seconds(1);
    EXPECT_NEAR(hum.time(), into + 1, 2.5 / 60);
}

// The keyboard works the pause screen, not the HUD it covers: Escape focuses nothing, and the arrows move among the
// screen's own buttons.
TEST_F(PauseTest, OnThePauseScreenTheKeyboardFocusStaysOnItsButtons) {
    Load(3);
    Seconds(1);
    Key("Escape");
    ASSERT_TRUE(PauseShown());
    EXPECT_EQ(ht::FocusNavigator::focused(), nullptr);
    for (const char* name : {"Down", "Tab", "Up", "Tab"}) {
        Key(name);
        ASSERT_NE(ht::FocusNavigator::focused(), nullptr) << name;
        const std::string path = ht::FocusNavigator::focused()->gameObject().Path();
        EXPECT_EQ(0u, path.rfind("PauseScreen/", 0)) << name << " focused " << path;
    }
    Key("Escape");
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(ht::FocusNavigator::focused(), nullptr);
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

// Once the night is over its enemies go on walking, but nothing of it is seen or heard through the end screens:
// an attack that comes after shows no jumpscare and plays no scream, and no footstep sounds.
TEST_F(PauseTest, NothingOfTheNightShowsOrSoundsThroughTheEndScreens) {
    struct Case {
        const char* name;
        bool win;
        const char* screen;
    };
    for (const Case c : {Case{"lost", false, "LoseScreen"}, Case{"won", true, "WinScreen"}}) {
        SCOPED_TRACE(c.name);
        Load(4);
        auto& enemies = *EnemyManager::Instance;
        if (c.win) {
            Seconds(370);
        } else {
            enemies.RunNewGarryJumpscares();  // the attack that ends it
            Night().Lose();
            Seconds(4.1);
        }
        ASSERT_TRUE(Find(c.screen)->activeSelf());
        const size_t sounds = trace.OfType("sound").size();
        enemies.RunBobJumpscares();  // an attack that nobody is there to see
        enemies.RunBertJumpscares();
        Night().updatePos("storage", "coridor");
        Seconds(1);
        EXPECT_FALSE(Find("bob attack")->activeSelf());
        EXPECT_FALSE(Find("bert attack")->activeSelf());
        EXPECT_EQ(trace.OfType("sound").size(), sounds) << "no scream, no footstep";
        // The screen covers the view: the world's camera is gone, and no canvas of the night is left on screen.
        EXPECT_FALSE(Find("MainCamera")->activeInHierarchy());
        std::vector<std::string> shown;
        for (auto& root : ht::SceneManager::GetActiveScene()->roots())
            if (root->activeSelf() && root->GetComponent<ht::Canvas>() && root->name() != c.screen)
                shown.push_back(root->name());
        EXPECT_TRUE(shown.empty()) << shown.front();
        ht::SceneManager::UnloadAll();
    }
}

}  // namespace
}  // namespace hollowtide::test
