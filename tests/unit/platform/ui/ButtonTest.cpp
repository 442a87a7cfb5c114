/*
 * Drives a Button with an Image as its target graphic by calling the pointer handlers directly,
 * without the pointer routing. The fixture builds both on one object and counts clicks, and the
 * tests check when a click counts and which tint the image gets in each state.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ht::test {
namespace {

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& o = Element("Play", {100, 100, 200, 80});
        image = &o.AddComponent<Image>();
        button = &o.AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick.Subscribe([this] { ++clicks; });
        GoLive();
    }
    void Tap() {
        // The point lies inside the button, which covers x 100 to 300 and y 100 to 180. As no
        // router filters these calls, the button itself has to refuse them while disabled or
        // inactive.
        const auto at = At({150, 140});
        button->OnPointerDown(at);
        button->OnPointerUp(at);
        button->OnPointerClick(at);
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickRaisesOnClickOnlyWhileInteractableAndActive) {
    EXPECT_TRUE(button->WantsPointer());
    Tap();
    EXPECT_EQ(1, clicks);

    button->interactable = false;
    Tap();
    button->Click();
    EXPECT_EQ(1, clicks);

    button->interactable = true;
    button->gameObject().SetActive(false);
    Tap();
    button->Click();
    EXPECT_EQ(1, clicks);

    button->gameObject().SetActive(true);
    button->Click();
    EXPECT_EQ(2, clicks);
}

TEST_F(ButtonTest, ThePressAndTheDisabledStateTintTheTargetWithoutTouchingItsColour) {
    image->color = {1, 1, 1, 0.8f};
    Frame();
    EXPECT_EQ(button->normalColor, image->tint);

    button->OnPointerDown(At({150, 140}));
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->pressedColor, image->tint);
    button->OnPointerUp(At({150, 140}));
    EXPECT_EQ(button->normalColor, image->tint);

    // A press changes the tint at once, but interactable is a plain field, so its new value shows
    // only after a frame.
    button->interactable = false;
    Frame();
    EXPECT_EQ(button->disabledColor, image->tint);
    EXPECT_FLOAT_EQ(0.8f, image->color.a);  // what the driver reads as the alpha stays the game's
}

}  // namespace
}  // namespace ht::test
