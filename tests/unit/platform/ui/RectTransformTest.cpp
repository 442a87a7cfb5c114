/*
 * Checks the arithmetic that turns anchors, offsets, pivots and sizes into a rectangle on a 1920 x
 * 1080 screen. Values given to a RectTransform count y upwards, while ScreenRect answers with y
 * down, so nearly every expected value includes that flip. The tests go from single rectangles
 * under the canvas to nested ones, size changes and an object with no parent rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ht::test {
namespace {

// Anchors are fractions of the parent, and offsets are added to the anchored corners in pixels.
// Both have y up, so offsetMin moves the lower left corner and offsetMax the upper right.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    Rect expected;  // on the screen, y down
};

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndOffsetsPlaceTheRectangleInTheScreen) {
    // In the case with margins, x runs from 10 to 1920 - 30 = 1890, which is 1880 wide. The top
    // edge comes down by 40 and the bottom edge goes up by 20, leaving 1080 - 60 = 1020 of height.
    const LayoutCase cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {10, 40, 1880, 1020}},
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {910, 515, 100, 50}},
        {"top band", {0, 1}, {1, 1}, {0, -100}, {0, 0}, {0, 0, 1920, 100}},
        {"bottom-right corner", {1, 0}, {1, 0}, {-60, 10}, {-10, 70}, {1860, 1010, 50, 60}},
        {"middle half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {480, 270, 960, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rt = canvas->AddChild(c.name).AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax, c.offsetMin, c.offsetMax);
        ExpectRect(c.expected, rt.ScreenRect());
    }
}

TEST_F(RectTransformTest, PlaceUsesThePivotForPositionAndSize) {
    // The position is where the pivot lies relative to the anchor. In the last case the pivot
    // lands at 960 + 100 = 1060 and, going up, 540 - 200 = 340; half the size of 40 then gives the
    // corner 1040,320.
    struct PlaceCase {
        const char* name;
        Vec2 anchor, pivot, position, size;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
        {"top-left pivot from the top-left", {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 30, 200, 100}},
        {"bottom-right pivot from the bottom-right", {1, 0}, {1, 0}, {-10, 10}, {50, 60}, {1860, 1010, 50, 60}},
        {"centre pivot moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {40, 40}, {1040, 320, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rt = canvas->AddChild(c.name).AddComponent<RectTransform>();
        rt.Place(c.anchor, c.pivot, c.position, c.size);
        ExpectRect(c.expected, rt.ScreenRect());
        // What Place was given must read back unchanged, although the rectangle may be kept in
        // another form.
        EXPECT_FLOAT_EQ(c.position.x, rt.anchoredPosition().x);
        EXPECT_FLOAT_EQ(c.position.y, rt.anchoredPosition().y);
        EXPECT_FLOAT_EQ(c.size.x, rt.sizeDelta().x);
        EXPECT_FLOAT_EQ(c.size.y, rt.sizeDelta().y);
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParents) {
    auto& panel = canvas->AddChild("Panel");
    panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& inner = panel.AddChild("Inner");
    // Stretched over the panel with 10 off each side, so 400 x 200 becomes 380 x 180.
    inner.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {10, 10}, {-10, -10});
    auto& corner = inner.AddChild("Corner").AddComponent<RectTransform>();
    // Five to the right of the inner top-left corner and five down from it: 770 + 5 and 450 + 5.
    corner.Place({0, 1}, {0, 1}, {5, -5}, {20, 20});

    ExpectRect({760, 440, 400, 200}, panel.GetComponent<RectTransform>()->ScreenRect());
    ExpectRect({770, 450, 380, 180}, inner.GetComponent<RectTransform>()->ScreenRect());
    ExpectRect({775, 455, 20, 20}, corner.ScreenRect());

    // Moving the outer panel carries everything inside it along.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({100, -50});
    // A y of -50 means down, so the corner goes from 775,455 to 875,505 without being touched
    // itself.
    ExpectRect({875, 505, 20, 20}, corner.ScreenRect());
}

TEST_F(RectTransformTest, SizeChangesKeepThePivotInPlace) {
    auto& rt = canvas->AddChild("Box").AddComponent<RectTransform>();
    rt.Place({0, 1}, {0, 1}, {100, -100}, {50, 50});
    // The pivot is the top-left corner, so all the growth goes to the right and down.
    rt.SetSizeDelta({300, 80});
    ExpectRect({100, 100, 300, 80}, rt.ScreenRect());  // the top-left corner stays

    rt.pivot = {0.5f, 0.5f};
    rt.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The centre stays at 960,540, so the corner is 960 - 100 = 860 and 540 - 20 = 520.
    rt.SetSizeDelta({200, 40});
    ExpectRect({860, 520, 200, 40}, rt.ScreenRect());  // the centre stays

    // Under stretched anchors the size is what lies beyond the parent's: a smaller delta shrinks the rectangle.
    rt.SetAnchors({0, 0}, {1, 1});
    // The parent's 1920 x 1080 less 20 each way is 1900 x 1060, and the centred pivot shares the
    // loss equally, 10 on each side.
    rt.SetSizeDelta({-20, -20});
    ExpectRect({10, 10, 1900, 1060}, rt.ScreenRect());
}

TEST_F(RectTransformTest, AnObjectWithoutARectParentFillsTheScreen) {
    auto& loose = scene->CreateRoot("Loose").AddComponent<RectTransform>();
    // The root has no rectangle above it, so the anchors are fractions of the whole screen. They
    // span the right half and, with y up, the lower half, which starts at 540 on the screen.
    loose.SetAnchors({0.5f, 0}, {1, 0.5f});
    ExpectRect({960, 540, 960, 540}, loose.ScreenRect());
}

}  // namespace
}  // namespace ht::test
