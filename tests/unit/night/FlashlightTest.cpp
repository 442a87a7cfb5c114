/*
 * Checks the flashlight's charge from the bare model up to the office zones, the gauge and the
 * light event. The first test feeds time straight into a Flashlight; the others load a night,
 * press and release a door zone, and let frames drain the charge. A press frame already counts as
 * a frame of light, which explains the odd frame in several totals. When the charge runs out, the
 * held zone goes dark, the light event stops and later presses do nothing.
 */
#include "progress/CustonMightmareSettings.h"
#include "night/Flashlight.h"
#include "night/FlashlightUI.h"
#include "night/NightFixture.h"
#include "night/OfficeDark.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace hollowtide::test {
namespace {

// 0 means the zone is lit and 1 that it is dark: the sprite is the darkness laid over the zone.
float Alpha(const NightTest& t, const std::string& zone) {
    return t.Find(zone)->GetComponent<ht::SpriteRenderer>()->color.a;
}
float Gauge(const NightTest& t) { return t.Find("FlashlightGauge")->GetComponent<ht::Image>()->fillAmount(); }

// The model alone: the charge is twice the difficulty's base, drains only while on, and runs out strictly below 0.
TEST_F(NightTest, FlashlightChargeIsTwiceTheBaseAndEndsOnlyBelowZero) {
    struct Case {
        const char* story;
        int night;
        const char* custom;
        float charge;
    };
    // The charges are twice 30 for Easy, 25 for Normal and 20 for Hard. Nights 3 and 8 take the
    // story difficulty and night 9 the custom one, so Hard with a custom Easy gives 40 on night 8
    // but 60 on night 9.
    const Case cases[] = {{"Easy", 3, "Hard", 60}, {"Normal", 3, "Hard", 50}, {"Hard", 8, "Easy", 40},
                          {"Hard", 9, "Easy", 60}, {"Easy", 9, "Hard", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.story) + " night " + std::to_string(c.night));
        SetDifficulty(c.story);
        CustonMightmareSettings::CustomDifficulty(*Parameters::ParseDifficulty(c.custom));
        Parameters::CurrentNight = c.night;
        int finished = 0;
        Flashlight light([&finished] { ++finished; });
        EXPECT_EQ(light.Charge(), c.charge);
        // Constructing the light also sets the gauge's static maximum, against which the charge is
        // shown.
        EXPECT_EQ(FlashlightUI::maxCharge, c.charge);
        light.UpdateCharge(5);  // off: no drain
        EXPECT_EQ(light.Charge(), c.charge);
        light.SwitchOn();
        // Drains to exactly 0, the boundary: the light is still on, and only the next 0.001 s ends
        // it and calls back.
        light.UpdateCharge(c.charge);
        EXPECT_EQ(light.Charge(), 0);
        EXPECT_TRUE(light.IsOn());
        EXPECT_FALSE(light.ChargeIsOver());
        EXPECT_EQ(finished, 0);
        light.UpdateCharge(0.001f);
        EXPECT_FALSE(light.IsOn());
        EXPECT_TRUE(light.ChargeIsOver());
        EXPECT_EQ(finished, 1);
        // A spent light cannot be switched on again, so further updates do not report the end a
        // second time.
        light.SwitchOn();
        EXPECT_FALSE(light.IsOn());
        light.UpdateCharge(1);
        EXPECT_EQ(finished, 1);
    }
}

// On Normal the light lasts 50 s whatever the presses: held in pieces with gaps in between, it runs out within a
// frame of the 3,000th frame of light.
TEST_F(NightTest, FiftySecondsOfLightOnNormalInAnyNumberOfPresses) {
    // From a single press that holds for the whole charge to some 429 presses of 7 frames each.
    for (int pressFrames : {3000, 600, 60, 7}) {
        SCOPED_TRACE(pressFrames);
        SetDifficulty("Normal");
        Load(3);
        int lit = 0;
        // The limit of 4000 ends the loop if the charge never runs out, and the bounds below then
        // fail.
        while (!Night().flashlight()->ChargeIsOver() && lit < 4000) {
            Press("left door");
            ++lit;  // the press frame drains already
            for (int i = 1; i < pressFrames && !Night().flashlight()->ChargeIsOver(); ++i, ++lit) Frames(1);
            Release("left door");
            // Dark frames are not counted in lit; if they drained the charge, the short presses
            // would end well before 3000.
            Frames(10);
        }
        EXPECT_GE(lit, 3000);
        // One frame more than 50 * 60 is allowed, because rounding may leave the charge at or just
        // above 0 after the 3,000th.
        EXPECT_LE(lit, 3001);
        EXPECT_EQ(Events("FlashlightChargeIsOver").size(), 1u);
        ht::SceneManager::UnloadAll();
        trace.lines.clear();
    }
}

TEST_F(NightTest, TheFrameTheChargeRunsOutDarkensTheHeldZoneAndStopsTheLightEvent) {
    SetDifficulty("Hard");
    Load(3);
    std::vector<std::string> heard;
    Night().onLightOn.Subscribe([&heard](const std::string& pos) { heard.push_back(pos); });
    Press("right door");
    ASSERT_EQ(Alpha(*this, "right door"), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "right door");
    EXPECT_FALSE(Find("FlashlightOver")->activeSelf());

    while (!Night().flashlight()->ChargeIsOver()) Frames(1);
    const size_t heardUntilOver = heard.size();
    // Hard gives 40 s, so the event is heard on at least 40 * 60 - 1 = 2399 frames, the press
    // included.
    EXPECT_GE(heardUntilOver, 40u * kFps - 1);
    EXPECT_EQ(Alpha(*this, "right door"), 1);
    EXPECT_EQ(Night().ActiveOfficeDark(), nullptr);
    EXPECT_TRUE(Find("FlashlightOver")->activeSelf());
    EXPECT_EQ(Gauge(*this), 0);
    const auto over = Events("FlashlightChargeIsOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["props"]["night"], 3.0);
    EXPECT_EQ(over[0]["props"]["difficult"], "Hard");

    Seconds(2);  // still held
    EXPECT_EQ(heard.size(), heardUntilOver);
    Release("right door");
    // Counted after the release, so that only a sound from the press on the empty flashlight would
    // change it.
    const size_t clicks = Sounds("flashlight").size();
    Press("left door");
    EXPECT_EQ(Alpha(*this, "left door"), 1);
    EXPECT_EQ(Sounds("flashlight").size(), clicks);
    EXPECT_EQ(heard.size(), heardUntilOver);
    EXPECT_EQ(Events("FlashlightChargeIsOver").size(), 1u);
}

TEST_F(NightTest, TheGaugeFollowsTheCharge) {
    SetDifficulty("Normal");
    Load(3);
    EXPECT_EQ(Gauge(*this), 1);
    Press("left door");
    // The press has used one frame already, so 1500 of the 3000 frames are gone and the gauge
    // stands at half.
    Frames(25 * kFps - 1);
    EXPECT_NEAR(Gauge(*this), 0.5f, 1e-4);
    Release("left door");
    Seconds(5);
    EXPECT_NEAR(Gauge(*this), 0.5f, 1e-4);
}

TEST_F(NightTest, TheLightEventIsRaisedEveryFrameTheZoneIsLitWithItsName) {
    Load(3);
    std::vector<std::string> heard;
    Night().onLightOn.Subscribe([&heard](const std::string& pos) { heard.push_back(pos); });
    Press("left door");
    Frames(9);
    Release("left door");
    Frames(5);
    Press("right door");
    Release("right door");
    // The press and the 9 frames after it make 10 for the left door, and the short press on the
    // right door adds 1.
    EXPECT_EQ(heard.size(), 11u);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "left door"), 10);
    EXPECT_EQ(heard.back(), "right door");
}

TEST_F(NightTest, AZoneIsDarkAtFullAlphaAfterItsFirstReleaseWhateverTheSceneGaveIt) {
    Parameters::CurrentNight = 3;
    // Loaded directly and not through Load, so that the alpha can be changed before the next frame
    // runs.
    ht::SceneManager::LoadNow("Game");
    Find("left door")->GetComponent<ht::SpriteRenderer>()->color.a = 0.8f;
    Frames(1);
    Press("left door");
    EXPECT_EQ(Alpha(*this, "left door"), 0);
    Release("left door");
    EXPECT_EQ(Alpha(*this, "left door"), 1);
    EXPECT_EQ(Find("left door")->GetComponent<OfficeDark>()->Pos(), "left door");
}

}  // namespace
}  // namespace hollowtide::test
