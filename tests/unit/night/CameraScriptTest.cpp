/*
 * Drags the office view with one or two fingers and checks where the camera ends up. Down, Move
 * and Up each send one input event and run one frame, in which the panning answers it; ExpectView
 * then compares the camera's local position. The tests cover the limits, a second finger, the
 * jumpscare that ends the panning, and a failure inside it.
 */
#include <algorithm>
#include "night/CameraScript.h"
#include "night/NightFixture.h"
#include "platform/render/Camera.h"

namespace hollowtide::test {
namespace {

// One layout pixel is 0.01 world unit under the night's camera.
class PanningTest : public NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        Load(3);
    }
    ht::Vec3 View() const { return Find("MainCamera")->transform.localPosition; }
    void Down(int finger, ht::Vec2 p) {
        ht::Input::FingerDown(finger, p);
        Frames(1);
    }
    void Move(int finger, ht::Vec2 p) {
        ht::Input::FingerMove(finger, p);
        Frames(1);
    }
    void Up(int finger, ht::Vec2 p) {
        ht::Input::FingerUp(finger, p);
        Frames(1);
    }
};

void ExpectView(ht::Vec3 view, float x, float y) {
    EXPECT_NEAR(view.x, x, 1e-4);
    EXPECT_NEAR(view.y, y, 1e-4);
    // Compared exactly, since panning must leave the depth alone.
    EXPECT_EQ(view.z, -10);
}

TEST_F(PanningTest, TheLimitsComeFromTheOfficePicture) {
    auto* panning = Find("MainCamera")->GetComponent<CameraScript>();
    ASSERT_NE(panning, nullptr);
    // 2880 x 1440 pixels, 28.8 x 14.4 units, against a view of 19.2 x 10.8.
    EXPECT_NEAR(panning->maxX, 4.8f, 1e-5);
    // Each limit is half of what the picture has beyond the view: (28.8 - 19.2) / 2 = 4.8 across,
    // (14.4 - 10.8) / 2 = 1.8 up and down.
    EXPECT_NEAR(panning->maxY, 1.8f, 1e-5);
    // The orthographic size is half the view's height, 10.8 / 2.
    EXPECT_EQ(ht::Camera::main()->orthographicSize, 5.4f);
    ExpectView(View(), 0, 0);
}

TEST_F(PanningTest, OneFingerDragsTheOfficeOneToOne) {
    Down(0, {960, 540});
    Move(0, {860, 540});
    // The office follows the finger, so the camera goes the other way: 100 pixels to the left move
    // the view 1 unit to the right.
    ExpectView(View(), 1.0f, 0);
    Move(0, {760, 590});
    ExpectView(View(), 2.0f, 0.5f);
    Move(0, {960, 540});
    ExpectView(View(), 0, 0);
    Up(0, {960, 540});
    ExpectView(View(), 0, 0);
}

TEST_F(PanningTest, ADragBeyondTheLimitsStopsOnThatAxisOnly) {
    struct Case {
        ht::Vec2 to;
        float x, y;
    };
    // In the first case 1960 pixels would be 19.6 units and stop at 4.8, while the 100 pixels on
    // the other axis still count in full as 1.0.
    const Case cases[] = {
        {{-1000, 640}, 4.8f, 1.0f}, {{2900, 440}, -4.8f, -1.0f}, {{860, 1080 + 300}, 1.0f, 1.8f},
        {{1060, -500}, -1.0f, -1.8f},
    };
    for (const Case& c : cases) {
        // The view stays where a drag leaves it, so each case starts again from the centre.
        Find("MainCamera")->transform.localPosition = {0, 0, -10};
        Down(0, {960, 540});
        Move(0, c.to);
        ExpectView(View(), c.x, c.y);
        Up(0, c.to);
    }
}

TEST_F(PanningTest, ASecondFingerFreezesTheViewAndLiftingItCausesNoJump) {
    Down(0, {960, 540});
    Move(0, {900, 540});
    ExpectView(View(), 0.6f, 0);
    Down(1, {300, 300});
    Move(0, {700, 540});
    Move(1, {200, 300});
    ExpectView(View(), 0.6f, 0);
    Up(1, {200, 300});
    ExpectView(View(), 0.6f, 0);
    Move(0, {650, 540});  // the first frame with one finger again only takes the new start point
    ExpectView(View(), 0.6f, 0);
    Move(0, {600, 540});
    // Only the last 50 pixels count: 0.6 + 0.5 = 1.1. Measured from the finger's old place at 900,
    // the view would have jumped.
    ExpectView(View(), 1.1f, 0);
}

TEST_F(PanningTest, AfterTheJumpscareTheViewIsCentredForGood) {
    Down(0, {960, 540});
    Move(0, {700, 400});
    // Makes sure the view is off centre, so that the centring below has something to undo.
    ASSERT_NE(View().x, 0);
    CameraScript::OnJumpscareApear();
    // Centred by the call itself, before another frame runs.
    ExpectView(View(), 0, 0);
    Move(0, {500, 300});
    Up(0, {500, 300});
    ExpectView(View(), 0, 0);
    EXPECT_EQ(Find("MainCamera")->GetComponent<CameraScript>(), nullptr);
    // A second call finds the component gone and must change nothing.
    CameraScript::OnJumpscareApear();
    Down(0, {960, 540});
    Move(0, {700, 540});
    ExpectView(View(), 0, 0);
}

}  // namespace
}  // namespace hollowtide::test

namespace hollowtide::test {
namespace {

TEST_F(PanningTest, AFailureInThePanningIsReportedAndTheFrameGoesOn) {
    // Without a camera there is no world point for a finger.
    ht::GameObject::Destroy(*Find("MainCamera")->GetComponent<ht::Camera>());
    Frames(1);
    Down(0, {960, 540});
    const auto reports = Events("Exception");
    ASSERT_EQ(reports.size(), 1u);
    const auto& props = reports[0]["props"];
    EXPECT_EQ(props["Source"], "CameraScript");
    EXPECT_FALSE(props["message"].get<std::string>().empty());
    for (const char* key : {"message", "Source", "StackTrace", "InnerException", "ToString"})
        EXPECT_TRUE(props.contains(key)) << key;
    EXPECT_NE(props["ToString"].get<std::string>().find(props["message"].get<std::string>()), std::string::npos);
    // The type as a developer reads it, and the frames that led to the report, one a line.
    EXPECT_EQ(props["ToString"].get<std::string>().rfind("std::runtime_error: ", 0), 0u) << props["ToString"];
    const std::string stack = props["StackTrace"];
    EXPECT_GE(std::count(stack.begin(), stack.end(), '\n'), 3) << stack;
    EXPECT_NE(stack.find("CameraScript::Update"), std::string::npos) << stack;
    // Another frame runs after the failure, and the view has not moved.
    Up(0, {960, 540});
    ExpectView(View(), 0, 0);
}

}  // namespace
}  // namespace hollowtide::test
