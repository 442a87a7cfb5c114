/*
 * Drives a scrolling list from the outside: tests set positions, feed fingers or the wheel through
 * Input, or resize the content, then step frames and compare the normalized position, the
 * content's screen rectangle and the values a listener heard. SetUp builds the list but leaves the
 * scene asleep, so a test can still change its axes or add a second list before it calls Live.
 * Vertical position 1 is the top and 0 the bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace ht::test {
namespace {

// A 400 x 300 window at (100, 100) over a column 1000 high: 700 pixels to scroll.
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& list = Element("List", {100, 100, 400, 300});
        scroll = &list.AddComponent<ScrollView>();
        GameObject& viewportObject = list.AddChild("Viewport");
        viewport = &viewportObject.AddComponent<RectTransform>();
        viewport->Stretch();
        content = &viewportObject.AddChild("Content").AddComponent<RectTransform>();
        // With the pivot on the upper edge, a new height moves the lower edge and leaves the top
        // in place, which the resize test relies on.
        content->pivot = {0.5f, 1};
        content->SetAnchors({0, 1}, {1, 1}, {0, -1000}, {0, 0});
        scroll->viewport = viewport;
        scroll->content = content;
        scroll->onValueChanged.Subscribe([this](Vec2 p) { positions.push_back(p.y); });
    }
    // The frame after going live runs the starts and a first update, so the checks see a settled
    // list.
    void Live() {
        GoLive();
        Frame();
    }
    float ContentTop() const { return content->ScreenRect().y; }
    // Down, move and up get a frame apiece because the list follows the finger through Input as
    // frames pass; no pointer handler is called here.
    void Drag(Vec2 from, Vec2 to) {
        Input::FingerDown(0, from);
        Frame();
        Input::FingerMove(0, to);
        Frame();
        Input::FingerUp(0, to);
        Frame();
    }

    ScrollView* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollViewTest, StartsAtTheTopWithAMaskOnItsViewport) {
    Live();
    EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());
    EXPECT_FLOAT_EQ(100, ContentTop());
    // SetUp adds no mask, so finding one shows that the view puts it there itself.
    EXPECT_NE(nullptr, viewport->gameObject().GetComponent<RectMask2D>());
    EXPECT_TRUE(positions.empty());
}

TEST_F(ScrollViewTest, SettingThePositionMovesTheContentWithinItsExtent) {
    Live();
    struct PositionCase {
        float set, expected, contentTop;
    } cases[] = {{0, 0, -600}, {0.5f, 0.5f, -250}, {1, 1, 100}, {2, 1, 100}, {-1, 0, -600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(c.expected, scroll->verticalNormalizedPosition(), 1e-5f);
        EXPECT_NEAR(c.contentTop, ContentTop(), 1e-3f);
    }
    // Each real change is heard once; setting the top while at the top is no change.
    ASSERT_EQ(4u, positions.size());
    EXPECT_NEAR(0, positions[0], 1e-5f);
    EXPECT_NEAR(0.5f, positions[1], 1e-5f);
    EXPECT_NEAR(1, positions[2], 1e-5f);
    EXPECT_NEAR(0, positions[3], 1e-5f);
    Frame();
    EXPECT_EQ(4u, positions.size());
}

TEST_F(ScrollViewTest, AFingerThatWentDownOverTheViewportDragsTheContent) {
    Live();
    Drag({300, 350}, {300, 210});  // up by 140: the list moves up and shows what lies below
    EXPECT_NEAR(-40, ContentTop(), 1e-3f);
    EXPECT_NEAR(1 - 140.0f / 700, scroll->verticalNormalizedPosition(), 1e-5f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(1 - 140.0f / 700, positions.back(), 1e-5f);

    Drag({300, 390}, {300, -2000});  // far past the end: it stops at the bottom
    EXPECT_NEAR(0, scroll->verticalNormalizedPosition(), 1e-5f);
    EXPECT_NEAR(-600, ContentTop(), 1e-3f);

    const size_t heard = positions.size();
    // The list rests at the bottom, so this downward drag would move it if the finger were taken.
    // The viewport ends at x = 500.
    Drag({700, 350}, {700, 900});  // outside the viewport: not this list's finger
    EXPECT_NEAR(0, scroll->verticalNormalizedPosition(), 1e-5f);
    EXPECT_EQ(heard, positions.size());
}

TEST_F(ScrollViewTest, TheWheelScrollsAndStopsAtTheEnds) {
    Live();
    Input::Scroll(-2);  // towards the player: the content moves up
    Frame();
    // Two notches move 120 pixels, 60 apiece. The five back would be 300, more than the 120 there
    // are, so the list stops at 1.
    EXPECT_NEAR(1 - 120.0f / 700, scroll->verticalNormalizedPosition(), 1e-5f);
    Input::Scroll(5);
    Frame();
    EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());
    EXPECT_EQ(2u, positions.size());
}

TEST_F(ScrollViewTest, WithTwoListsTheWheelScrollsTheOneUnderThePointer) {
    GameObject& other = Element("Other", {1000, 100, 400, 300});
    auto& second = other.AddComponent<ScrollView>();
    // No viewport is assigned, yet the extent is still 1000 - 300 = 700, measured against the
    // list's own rectangle.
    second.content = &other.AddChild("Content").AddComponent<RectTransform>();
    second.content->pivot = {0.5f, 1};
    second.content->SetAnchors({0, 1}, {1, 1}, {0, -1000}, {0, 0});
    Live();
    // The wheel call carries no position, so a touch down and up on one spot first leaves the
    // pointer over the second list.
    Input::FingerDown(0, {1200, 250});
    Frame();
    Input::FingerUp(0, {1200, 250});
    Frame();
    Input::Scroll(-1);
    Frame();
    EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());
    EXPECT_NEAR(1 - 60.0f / 700, second.verticalNormalizedPosition(), 1e-5f);
}

TEST_F(ScrollViewTest, AHorizontalListScrollsSideways) {
    scroll->vertical = false;
    scroll->horizontal = true;
    content->pivot = {0, 0.5f};
    content->SetAnchors({0, 0}, {0, 1}, {0, 0}, {1200, 0});  // 1200 wide in a 400 wide window
    Live();
    // Horizontal position counts from 0 at the left. The extent is 1200 - 400 = 800, so 200 pixels
    // make 0.25 and the far end puts the left edge at 100 - 800 = -700.
    EXPECT_FLOAT_EQ(0, scroll->horizontalNormalizedPosition());
    Drag({400, 250}, {200, 200});  // left by 200; the finger's vertical wander moves nothing
    EXPECT_NEAR(0.25f, scroll->horizontalNormalizedPosition(), 1e-5f);
    EXPECT_NEAR(100, ContentTop(), 1e-3f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(-700, content->ScreenRect().x, 1e-3f);
}

TEST_F(ScrollViewTest, AResizedContentIsKeptInItsExtentAndHeardOf) {
    Live();
    scroll->SetVerticalNormalizedPosition(0);
    positions.clear();
    // Another page of cards: the column grows downwards, so the same place is now half way.
    content->SetSizeDelta({content->sizeDelta().x, 1700});
    // The top stays 700 pixels above the window while the extent grows to 1700 - 300 = 1400: 1 -
    // 700 / 1400 = 0.5.
    Frame();
    ASSERT_EQ(1u, positions.size());
    EXPECT_NEAR(0.5f, positions[0], 1e-5f);

    // Shorter than the window: nowhere to scroll, back at the top.
    content->SetSizeDelta({content->sizeDelta().x, 200});
    Frame();
    EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());
    EXPECT_NEAR(100, ContentTop(), 1e-3f);
}

TEST_F(ScrollViewTest, ADragThatScrolledIsNoClickOnTheCardUnderIt) {
    GameObject& card = Element("Card", {120, 120, 200, 100}, &content->gameObject());
    auto& button = card.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Live();

    // Makes the button's pointer calls by hand, inside the frame once input is taken in. The click
    // is sent even after a long drag, so the button itself has to refuse it.
    auto tap = [&](Vec2 from, Vec2 to) {
        Input::FingerDown(0, from);
        Frame([&] { button.OnPointerDown(At(from)); });
        Input::FingerMove(0, to);
        Frame();
        Input::FingerUp(0, to);
        Frame([&] {
            button.OnPointerUp(At(to));
            button.OnPointerClick(At(to));
        });
    };
    // The card's top follows the finger from 120 to 50, so the release at y = 100 is still over
    // the card and only the scrolling can rule out the click.
    tap({200, 170}, {200, 100});  // 70 pixels of scrolling
    EXPECT_EQ(0, clicks);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(1);
    tap({200, 170}, {203, 172});  // a tap's wobble
    EXPECT_EQ(1, clicks);
}

}  // namespace
}  // namespace ht::test
