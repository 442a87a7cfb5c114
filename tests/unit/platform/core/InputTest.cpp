/*
 * Drives Input as the platform would: finger events arrive between frames, and BeginFrame turns
 * them into the touches and phases that the rest of that frame reads. Input's state is static, so
 * the fixture resets it before and after each test to keep a finger left down from reaching the
 * next one.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace ht::test {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, FingerGoesThroughItsPhasesOncePerFrame) {
    Input::FingerDown(0, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FingerMove(0, {15, 12});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position of the frame before: (15, 12) less (10, 10) gives
    // (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 2}));
    Input::FingerUp(0, {15, 12});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed for the one frame that reports Ended; the next BeginFrame
    // drops it.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The release is held back a frame, so a tap shorter than a frame still shows its Began to code
// that polls once per frame.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesSpanTwoFrames) {
    Input::FingerDown(0, {1, 1});
    Input::FingerUp(0, {1, 1});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TwoFingersAreIndependent) {
    Input::FingerDown(0, {1, 1});
    Input::BeginFrame();
    Input::FingerDown(1, {5, 5});
    Input::FingerMove(0, {2, 1});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace ht::test
