#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace ht {
namespace {

struct Case {
    int w, h;
    float scale;
    Rect viewport;
};

TEST(Letterbox, FitsTheLayoutInAnyWindow) {
    const Case cases[] = {
        {1920, 1080, 1, {0, 0, 1920, 1080}},              // the layout's own size
        {1280, 720, 2.0f / 3, {0, 0, 1280, 720}},         // same shape, smaller
        {3840, 2160, 2, {0, 0, 3840, 2160}},              // a high-DPI drawable
        {1920, 1200, 1, {0, 60, 1920, 1080}},             // 16:10: bars above and below
        {2560, 1080, 1, {320, 0, 1920, 1080}},            // ultra-wide: bars left and right
        {1080, 1920, 0.5625f, {0, 656.25f, 1080, 607.5f}},// a phone held upright
        {1000, 1000, 1000.0f / 1920, {0, 218.75f, 1000, 562.5f}},
        {1, 1, 1.0f / 1920, {0, 0.21875f, 1, 0.5625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Letterbox lb = ComputeLetterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(lb.scale, c.scale);
        EXPECT_FLOAT_EQ(lb.viewport.x, c.viewport.x);
        EXPECT_FLOAT_EQ(lb.viewport.y, c.viewport.y);
        EXPECT_FLOAT_EQ(lb.viewport.w, c.viewport.w);
        EXPECT_FLOAT_EQ(lb.viewport.h, c.viewport.h);
        // The layout's corners land on the viewport's, and come back.
        const Rect whole = lb.ToWindow({0, 0, 1920, 1080});
        EXPECT_FLOAT_EQ(whole.x, c.viewport.x);
        EXPECT_FLOAT_EQ(whole.w, c.viewport.w);
        const Vec2 centre = lb.ToLayout({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, 960, 1e-2);
        EXPECT_NEAR(centre.y, 540, 1e-2);
    }
}

TEST(Letterbox, MapsWindowPointsIntoTheLayout) {
    const Letterbox lb = ComputeLetterbox(2560, 1080);  // 320-pixel bars on each side
    const Vec2 inside = lb.ToLayout({320 + 100, 50});
    EXPECT_FLOAT_EQ(inside.x, 100);
    EXPECT_FLOAT_EQ(inside.y, 50);
    const Vec2 onBar = lb.ToLayout({10, 50});  // in a bar: off the layout, so nothing there is hit
    EXPECT_LT(onBar.x, 0);
    const Rect r = lb.ToWindow({960, 540, 100, 50});
    EXPECT_FLOAT_EQ(r.x, 1280);
    EXPECT_FLOAT_EQ(r.w, 100);
}

TEST(Letterbox, AWindowWithNoAreaDrawsNothing) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 720}, {1280, 0}, {-5, 10}}) {
        const Letterbox lb = ComputeLetterbox(w, h);
        EXPECT_EQ(lb.scale, 0);
        EXPECT_EQ(lb.viewport.w, 0);
        const Vec2 p = lb.ToLayout({3, 4});  // finite, never a division by zero
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

}  // namespace
}  // namespace ht
