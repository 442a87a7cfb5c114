/*
 * Checks how a slider turns set values and finger positions into its value, and what its listener
 * hears of it. The bar runs from x = 100 to 1100, so a finger's share of the range is (x - 100) /
 * 1000. A drag begins with a direct OnPointerDown call; after that the slider follows the finger
 * through Input, frame by frame, until the release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace ht::test {
namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& o = Element("BertSlider", {100, 500, 1000, 40});
        slider = &o.AddComponent<Slider>();
        fill = Element("Fill", {100, 500, 10, 40}, &o).GetComponent<RectTransform>();
        fill->SetAnchors({0, 0}, {0, 1});
        handle = Element("Handle", {100, 500, 20, 40}, &o).GetComponent<RectTransform>();
        // Pivot and anchor meet at the handle's middle, so moving the anchor along the bar puts
        // the handle's centre exactly at the value.
        handle->Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 40});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        GoLive();
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ListenersHearOnlyRealChanges) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);  // clamped to the maximum
    slider->SetValue(1);
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(0.25f, slider->value());
    // The repeated 0.5 and the 1 that follows the clamped 7 change nothing, and the quiet 0.25 is
    // stored unheard.
    EXPECT_EQ((std::vector<float>{0.5f, 1}), values);
}

TEST_F(SliderTest, WholeNumbersRoundEveryValue) {
    slider->wholeNumbers = true;
    slider->SetRange(0, 10);
    struct WholeCase {
        // A change is judged after rounding and clamping; otherwise 4.4 after 4 would be heard.
        float set, expected;
    } cases[] = {{3.4f, 3}, {3.6f, 4}, {4.4f, 4}, {-2, 0}, {12.7f, 10}, {9.5f, 10}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(c.expected, slider->value()) << c.set;
    }
    // 3.4 -> 3, 3.6 -> 4, 4.4 stays 4, -2 -> 0, 12.7 -> 10, 9.5 stays 10: four changes.
    EXPECT_EQ((std::vector<float>{3, 4, 0, 10}), values);
}

TEST_F(SliderTest, ANarrowerRangeMovesTheValueIntoIt) {
    slider->SetRange(0, 20);
    slider->SetValue(15);
    values.clear();
    // The range call itself pulls 15 down to 10 and reports it, with no SetValue needed.
    slider->SetRange(0, 10);
    EXPECT_FLOAT_EQ(10, slider->value());
    EXPECT_EQ((std::vector<float>{10}), values);
}

TEST_F(SliderTest, AFingerDragsTheValueAndTheFillAndHandleFollow) {
    slider->SetRange(0, 100);
    Input::FingerDown(0, {350, 520});
    Frame([&] { slider->OnPointerDown(At({350, 520})); });
    // (350 - 100) / 1000 of a range of 100 is 25.
    EXPECT_FLOAT_EQ(25, slider->value());
    EXPECT_FLOAT_EQ(0.25f, fill->anchorMax.x);
    EXPECT_FLOAT_EQ(0.25f, handle->anchorMin.x);
    EXPECT_NEAR(350, handle->ScreenRect().Center().x, 0.01f);

    Input::FingerMove(0, {850, 700});  // off the bar vertically still drags
    Frame();
    EXPECT_FLOAT_EQ(75, slider->value());
    Input::FingerMove(0, {2000, 700});
    Frame();
    EXPECT_FLOAT_EQ(100, slider->value());
    EXPECT_NEAR(1100, fill->ScreenRect().x + fill->ScreenRect().w, 0.01f);

    // The place of release still counts: 600 is half way along the bar, hence the final 50.
    Input::FingerUp(0, {600, 700});
    Frame([&] { slider->OnPointerUp(At({600, 700})); });
    EXPECT_EQ(-1, slider->draggingFinger());
    // This x would mean 10 if the slider still followed finger 0, which is the same finger number
    // as before.
    Input::FingerDown(0, {200, 700});  // a new touch elsewhere is not this slider's
    Frame();
    EXPECT_FLOAT_EQ(50, slider->value());
    EXPECT_EQ((std::vector<float>{25, 75, 100, 50}), values);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresFingers) {
    slider->interactable = false;
    Input::FingerDown(0, {350, 520});
    // The move is tried as well, since a refused press must not start a drag that later frames
    // would carry on.
    Frame([&] { slider->OnPointerDown(At({350, 520})); });
    Input::FingerMove(0, {850, 520});
    Frame();
    EXPECT_FLOAT_EQ(0, slider->value());
    EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace ht::test
