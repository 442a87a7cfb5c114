/*
 * Drives the office monitor through a loaded night and checks what a camera shows: its picture,
 * title, dark overlay, light button, door and figures. A test loads a night, opens the monitor
 * with ToggleMonitor and picks a camera with Show, then reads the result back from the view, the
 * panel's objects and the trace of sounds. The chosen camera and the trace carry over from step to
 * step within a test, so the order of the calls matters, and the trace is cleared where only the
 * next move should count. The door check runs once for each of three nights.
 */
#include "enemies/EduardUpdator.h"
#include "night/MonitorFixture.h"

namespace hollowtide::test {
namespace {

class CameraViewTest : public MonitorTest {
protected:
    // Dereferences the result of Find at once, so the name must exist in the panel; a renamed part
    // breaks the test here and not at an expectation.
    ht::GameObject& Part(const std::string& name) const { return *panel->Find(name); }
    std::string Title() const { return view->cameraText->text; }
    // 1 is full darkness and values near 0 are a lit room. The value can be read while the overlay
    // itself is inactive, which the tests use after leaving a vent.
    float VentAlpha() const { return view->cameraDark->image->color.a; }
    bool LightButtonShown() const { return view->lightButton->gameObject().activeSelf(); }
};

TEST_F(CameraViewTest, TheFirstOpeningShowsTheMainHallWithItsTitleAndNothingDark) {
    Load(3);
    EXPECT_FALSE(panel->activeSelf());
    ToggleMonitor();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(CameraView::Instance, view);
    EXPECT_EQ(view->cameraImage->spritePath(), "Images/cameras/main hall1");
    EXPECT_EQ(Title(), "Main hall");
    EXPECT_FALSE(LightButtonShown());
    for (const char* dark : {"OutdoorDark", "VentDark", "GeneratorDark"}) EXPECT_FALSE(Part(dark).activeSelf()) << dark;
    EXPECT_FALSE(Part("RightDoor").activeSelf());
    EXPECT_EQ(ShownFigures(), std::vector<std::string>{"eduard main hall1"}) << "Eduard starts in the main hall";

    // Closed and opened again in Russian: the last camera, its title in the new language.
    ToggleMonitor();
    EXPECT_FALSE(panel->activeSelf());
    ht::StringTables::SetSelectedLocale(2);
    ToggleMonitor();
    EXPECT_EQ(Title(), "Главный зал");
}

TEST_F(CameraViewTest, AVentIsDarkUntilLitAndTheDarkComesBackWithinASecond) {
    Load(3);
    ToggleMonitor();
    Show("vent2");
    EXPECT_EQ(Sounds("Audio/test/switch").size(), 1u);
    EXPECT_EQ(Title(), "Vent 2");
    EXPECT_EQ(view->cameraImage->spritePath(), "Images/cameras/vent2");
    EXPECT_TRUE(Part("VentDark").activeSelf());
    EXPECT_FALSE(Part("GeneratorDark").activeSelf());
    EXPECT_TRUE(LightButtonShown());
    EXPECT_EQ(VentAlpha(), 1);

    Click(view->lightButton);
    EXPECT_EQ(Sounds("Audio/test/light").size(), 1u);
    // The fade back starts with the click, so the bound is not exactly 0: at 60 frames a second a
    // one-second fade regains about 0.017 a frame, which leaves room for two frames.
    EXPECT_LT(VentAlpha(), 0.05f) << "the light shows the room at once";
    const ht::Color lit = view->cameraDark->image->color;
    EXPECT_FLOAT_EQ(lit.r, 0.05f);
    EXPECT_FLOAT_EQ(lit.b, 0.1f);
    Seconds(0.5);
    EXPECT_GT(VentAlpha(), 0.4f);
    EXPECT_LT(VentAlpha(), 0.6f) << "the dark returns gradually";
    Seconds(0.5);
    // At least 1 and not equal to 1, because the last step of the fade may carry the alpha
    // slightly past it. For the same reason the check that the fade has ended compares with the
    // settled value.
    EXPECT_GE(VentAlpha(), 1) << "dark again within one second";
    const float settled = VentAlpha();
    Seconds(1);
    EXPECT_EQ(VentAlpha(), settled) << "the fade has ended";
}

TEST_F(CameraViewTest, SwitchingAwayDuringTheFadeLeavesTheVentDark) {
    Load(3);
    ToggleMonitor();
    Show("vent2");
    Click(view->lightButton);
    Seconds(0.2);
    // Proves that the fade is still under way, so the full alpha after the switch comes from the
    // switch and not from a fade that had run out.
    ASSERT_LT(VentAlpha(), 0.5f);
    Show("kichen");
    EXPECT_FALSE(Part("VentDark").activeSelf());
    EXPECT_FALSE(LightButtonShown());
    EXPECT_EQ(VentAlpha(), 1);
    Show("vent2");
    EXPECT_EQ(VentAlpha(), 1);
    // As long as a whole fade: one that survived the switch would show itself within this time.
    Seconds(1);
    EXPECT_EQ(VentAlpha(), 1) << "the stopped fade does not come back";

    // From one vent to another the overlay stays up, and the fade still stops.
    Click(view->lightButton);
    Seconds(0.2);
    ASSERT_LT(VentAlpha(), 0.5f);
    Show("vent3");
    EXPECT_TRUE(Part("VentDark").activeSelf());
    EXPECT_EQ(VentAlpha(), 1);
    // 0.2 s and 0.3 s make half a fade, so a fade still running from vent2 would stand near 0.5
    // here.
    Seconds(0.3);
    EXPECT_EQ(VentAlpha(), 1);
}

TEST_F(CameraViewTest, LightingTheGeneratorClearsEduardsFlagThroughTheNight) {
    Load(3);
    night->eduardUpdator = std::make_shared<EduardUpdator>(*night);
    // Set by hand, so that the click on the light is what has to clear it.
    night->eduardUpdator->eduardInGenerator = true;
    ToggleMonitor();
    Show("generator");
    EXPECT_TRUE(Part("GeneratorDark").activeSelf());
    EXPECT_FALSE(Part("VentDark").activeSelf());
    EXPECT_TRUE(LightButtonShown());
    EXPECT_EQ(view->generatorDark->image->color.a, 1);
    Click(view->lightButton);
    EXPECT_FALSE(night->eduardUpdator->eduardInGenerator);
    EXPECT_LT(view->generatorDark->image->color.a, 0.05f);
    EXPECT_EQ(VentAlpha(), 1) << "only the generator's overlay is lit";
    EXPECT_EQ(Sounds("Audio/test/light").size(), 1u);
}

// Only the vents and the generator have a light; elsewhere the button is hidden and the light does nothing.
TEST_F(CameraViewTest, TheLightButtonBelongsToTheVentsAndTheGeneratorOnly) {
    struct Case {
        const char* cam;
        bool light;
    };
    Load(3);
    night->eduardUpdator = std::make_shared<EduardUpdator>(*night);
    ToggleMonitor();
    // The last case differs from the first only in its capital letter: camera names are matched
    // exactly, so "Vent2" gets no light.
    for (const Case c : {Case{"vent2", true}, Case{"vent", true}, Case{"generator", true}, Case{"main hall1", false},
                         Case{"main hall2", false}, Case{"outdoor", false}, Case{"coridor", false},
                         Case{"Vent2", false}}) {
        SCOPED_TRACE(c.cam);
        Show(c.cam);
        EXPECT_EQ(LightButtonShown(), c.light);
        // Raised again for each camera, since the generator case clears it.
        night->eduardUpdator->eduardInGenerator = true;
        const size_t before = Sounds("Audio/test/light").size();
        // Called directly because the button is hidden on most of these cameras; the view itself
        // must refuse the light there, without a sound.
        view->lightOn();
        EXPECT_EQ(Sounds("Audio/test/light").size(), before + (c.light ? 1 : 0));
        EXPECT_EQ(night->eduardUpdator->eduardInGenerator, std::string(c.cam) != "generator");
    }
}

// The yard is dark until a quarter to one, then lightens by a tenth an hour; an endless night goes past six.
TEST_F(CameraViewTest, TheOutdoorDarknessFollowsTheClock) {
    struct Point {
        int minute;
        float alpha;
    };
    Load(8);
    ToggleMonitor();
    Show("outdoor");
    ASSERT_TRUE(Part("OutdoorDark").activeSelf());
    const ht::Image& dark = *Part("OutdoorDark").GetComponent<ht::Image>();
    // Past minute 45 the alpha is 0.8 - (minute - 45) / 600. Minute 105 gives 0.8 - 0.1 = 0.7,
    // minute 360 gives 0.8 - 0.525 = 0.275, and minute 525 reaches 0. The minutes must ascend,
    // because the loop only waits for the clock to move forward.
    for (const Point p : {Point{0, 0.8f}, Point{30, 0.8f}, Point{45, 0.8f}, Point{46, 0.8f - 1.0f / 600},
                          Point{105, 0.7f}, Point{225, 0.5f}, Point{360, 0.275f}, Point{525, 0}}) {
        SCOPED_TRACE(p.minute);
        while (night->Hour() * 60 + night->Min() < p.minute) Frames(1);
        Frames(1);  // the dark reads the clock in the frame after its tick
        // One clock minute changes the alpha by about 0.0017, so this tolerance also catches a
        // darkness that lags a single minute behind.
        EXPECT_NEAR(dark.color.a, p.alpha, 1e-5);
        EXPECT_FLOAT_EQ(dark.color.r, 0.1f);
        EXPECT_FLOAT_EQ(dark.color.g, 0.2f);
    }
    Show("coridor");
    EXPECT_FALSE(Part("OutdoorDark").activeSelf());
}

// The parameter is a night number and whether the right door is closed in that night.
class RightDoorTest : public CameraViewTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// The right door is closed on the first two nights: in the office and on the camera that looks at it.
TEST_P(RightDoorTest, TheClosedRightDoorShowsOnTheMainHallTwoCamera) {
    const auto [nightNumber, closed] = GetParam();
    Load(nightNumber);
    EXPECT_EQ(officeRightDoor->activeSelf(), closed);
    ToggleMonitor();
    // The monitor opens on main hall1, so the door's picture stays hidden here even in the nights
    // when the door is closed.
    EXPECT_FALSE(Part("RightDoor").activeSelf());
    Show("main hall2");
    EXPECT_EQ(view->rightDoorIsClose, closed);
    EXPECT_EQ(Part("RightDoor").activeSelf(), closed);
    Show("main hall1");
    EXPECT_FALSE(Part("RightDoor").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Nights, RightDoorTest,
                         ::testing::Values(std::pair{1, true}, std::pair{2, true}, std::pair{3, false}));

// Bert walks from the storage to the corridor: the static flickers only on a camera showing one of the two rooms.
TEST_F(CameraViewTest, AMoveFlickersAndRedrawsOnlyTheRoomsItConcerns) {
    Load(3);
    ToggleMonitor();
    Show("coridor");
    EXPECT_TRUE(ShownFigures().empty());
    trace.lines.clear();
    // The position is set before updatePos, so that the redraw it triggers already finds Bert in
    // the corridor.
    enemies->BertPos("coridor");
    night->updatePos("storage", "coridor");
    EXPECT_EQ(Sounds("Audio/test/hiss").size(), 1u) << "the static restarts";
    EXPECT_EQ(ShownFigures(), std::vector<std::string>{"bert coridor"});

    Show("kichen");
    trace.lines.clear();
    enemies->BertPos("storage");
    night->updatePos("coridor", "storage");
    EXPECT_TRUE(Sounds("Audio/test/hiss").empty());
    EXPECT_TRUE(ShownFigures().empty());
    EXPECT_EQ(Sounds("Audio/test/step").size(), 1u) << "the footstep is heard all the same";

    // The monitor closed: nothing is redrawn, whatever the rooms.
    Show("storage");
    ToggleMonitor();
    trace.lines.clear();
    enemies->BertPos("coridor");
    night->updatePos("storage", "coridor");
    EXPECT_TRUE(Sounds("Audio/test/hiss").empty());
    // Bert has left the storage by now, yet the figures drawn before the monitor closed are still
    // there.
    EXPECT_EQ(ShownFigures(), (std::vector<std::string>{"bert storage", "ronald storage"}));
}

TEST_F(CameraViewTest, TheShockSendsBobBackAndSoundsWithOrWithoutHim) {
    for (bool bob : {true, false}) {
        SCOPED_TRACE(bob);
        // Must be set before Load, which builds the scene with or without Bob.
        withBob = bob;
        Load(3);
        // Moves him off pose 1 first, so that finding pose 1 after the shock proves he was sent
        // back.
        if (bob) BobController::Instance->Pose(3);
        ToggleMonitor();
        Click(view->shockButton);
        EXPECT_EQ(Sounds("Audio/test/shock").size(), 1u);
        if (bob) {
            EXPECT_EQ(BobController::Instance->Pose(), 1);
            EXPECT_FLOAT_EQ(ht::SceneManager::GetActiveScene()->Find("Bob")->position().y, 0.1f);
        } else {
            // The first pass had a Bob, so this also checks that Instance does not outlive his
            // unloaded scene.
            EXPECT_EQ(BobController::Instance, nullptr);
        }
        ht::SceneManager::UnloadAll();
        trace.lines.clear();
    }
}

}  // namespace
}  // namespace hollowtide::test
