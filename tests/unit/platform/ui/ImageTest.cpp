/*
 * Checks what an Image asks a render context to draw, by calling Draw with a RecordingContext and
 * comparing the recorded calls: kind, sprite, source and target rectangles, and colour. The cases
 * cover partial fills, images without a sprite, aspect and tint. The last test leaves drawing
 * aside and checks which pictures of a closed panel are decoded before it opens.
 */
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "UiFixture.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/ui/Image.h"

#include <SDL.h>

#include <vector>

namespace ht::test {
namespace {

class ImageTest : public UiFixture {
protected:
    Image& MakeImage() {
        // The rectangle is exactly twice the sprite in both directions, 400 x 100 against 200 x
        // 50, so each target size in the fill cases is double its source size.
        auto& image = Element("Gauge", {100, 200, 400, 100}).AddComponent<Image>();
        image.sprite = Sprite::Solid(200, 50, Color::White(), "Images/ui/gauge");
        return image;
    }
    const Rect rect{100, 200, 400, 100};
    RecordingContext context;
};

TEST_F(ImageTest, AFilledGaugeDrawsOnlyItsFilledPartOfTheSprite) {
    // Source and target are cut by the same share on the same side. From the right at 0.25, the
    // source keeps 200 * 0.25 = 50 pixels starting at 150, and the target keeps 400 * 0.25 = 100
    // starting at 100 + 300 = 400. Vertical fills cut rows instead: the lower half starts at
    // source row 25 and at y 200 + 50 = 250.
    struct FillCase {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect src, dst;
    } cases[] = {
        {"from the left", Image::FillMethod::Horizontal, Image::kOriginLeft, 0.25f, {0, 0, 50, 50}, {100, 200, 100, 100}},
        {"from the right", Image::FillMethod::Horizontal, Image::kOriginRight, 0.25f, {150, 0, 50, 50}, {400, 200, 100, 100}},
        {"from the bottom", Image::FillMethod::Vertical, Image::kOriginBottom, 0.5f, {0, 25, 200, 25}, {100, 250, 400, 50}},
        {"from the top", Image::FillMethod::Vertical, Image::kOriginTop, 0.5f, {0, 0, 200, 25}, {100, 200, 400, 50}},
    };
    Image& image = MakeImage();
    image.type = Image::Type::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The context keeps adding to its list, so each case must start from an empty one for the
        // count of one call to hold.
        context.calls.clear();
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        image.Draw(context, rect);
        ASSERT_EQ(1u, context.calls.size());
        EXPECT_EQ(RecordingContext::Kind::Region, context.calls[0].kind);
        EXPECT_EQ(image.sprite.get(), context.calls[0].sprite);
        ExpectRect(c.src, context.calls[0].src);
        ExpectRect(c.dst, context.calls[0].dst);
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndTheEndsDrawAllOrNothing) {
    Image& image = MakeImage();
    image.type = Image::Type::Filled;
    // 1.5 is clamped to 1, and a full image goes out as a plain sprite call rather than as a
    // region that happens to cover everything.
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(1, image.fillAmount());
    image.Draw(context, rect);
    ASSERT_EQ(1u, context.calls.size());
    EXPECT_EQ(RecordingContext::Kind::Sprite, context.calls[0].kind);
    ExpectRect(rect, context.calls[0].dst);

    context.calls.clear();
    // -2 is clamped to 0, and an empty gauge makes no call at all, not one with a zero-sized
    // rectangle.
    image.SetFillAmount(-2);
    EXPECT_FLOAT_EQ(0, image.fillAmount());
    image.Draw(context, rect);
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(ImageTest, WithoutASpriteItIsAPlainRectangleInItsColour) {
    auto& image = Element("Panel", rect).AddComponent<Image>();
    image.color = {1, 0, 0, 0.5f};
    image.Draw(context, rect);
    ASSERT_EQ(1u, context.calls.size());
    EXPECT_EQ(RecordingContext::Kind::Fill, context.calls[0].kind);
    EXPECT_EQ(image.color, context.calls[0].color);
    EXPECT_EQ("", image.spritePath());

    // A filled one without a sprite fills that part of the rectangle.
    context.calls.clear();
    image.type = Image::Type::Filled;
    // Method and origin keep their defaults here, which fill from the left: half of 400 leaves 200
    // at the same x.
    image.SetFillAmount(0.5f);
    image.Draw(context, rect);
    ASSERT_EQ(1u, context.calls.size());
    ExpectRect({100, 200, 200, 100}, context.calls[0].dst);
}

TEST_F(ImageTest, PreserveAspectCentresTheSpriteAndTintMultipliesTheColour) {
    Image& image = MakeImage();  // 200 x 50: four times as wide as high
    EXPECT_EQ("Images/ui/gauge", image.spritePath());
    image.preserveAspect = true;
    image.color = {1, 1, 1, 0.5f};
    image.tint = {0.5f, 0.5f, 0.5f, 1};
    // The full width of 300 allows a height of 300 / 4 = 75, and the rest is split above and
    // below: (300 - 75) / 2 = 112.5.
    image.Draw(context, {0, 0, 300, 300});
    ASSERT_EQ(1u, context.calls.size());
    ExpectRect({0, 112.5f, 300, 75}, context.calls[0].dst);
    // Channel by channel: 1 * 0.5 for red, green and blue, and 0.5 * 1 for alpha.
    EXPECT_EQ((Color{0.5f, 0.5f, 0.5f, 0.5f}), context.calls[0].color);
    EXPECT_EQ((Color{1, 1, 1, 0.5f}), image.color);  // what the game set stays
}

TEST_F(ImageTest, ARadialFillCoversItsShareOfTheRectangleOnItsSide) {
    Image& image = MakeImage();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::kOriginRadialTop;
    image.SetFillAmount(0.25f);  // a quarter turn clockwise from the top: the upper right quarter
    image.Draw(context, rect);
    ASSERT_FALSE(context.calls.empty());
    float area = 0;
    // How many pieces make up the fill is left open. Each one must stay right of the centre and
    // above it, with 0.01 of slack for rounding.
    for (const auto& c : context.calls) {
        EXPECT_EQ(RecordingContext::Kind::Region, c.kind);
        EXPECT_GE(c.dst.x, rect.x + rect.w / 2 - 0.01f);
        EXPECT_LE(c.dst.y + c.dst.h, rect.y + rect.h / 2 + 0.01f);
        area += c.dst.w * c.dst.h;
    }
    // A quarter of 400 x 100 is 10000, and 2 percent of the whole allows 800 either way. Gaps or
    // overlaps between the pieces would shift the sum.
    EXPECT_NEAR(rect.w * rect.h / 4, area, rect.w * rect.h * 0.02f);
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritesPixels) {
    Image& image = MakeImage();
    // The element was laid out at 400 x 100, so the size has to shrink to match the sprite.
    image.SetNativeSize();
    const Rect r = image.ScreenRect();
    EXPECT_FLOAT_EQ(200, r.w);
    EXPECT_FLOAT_EQ(50, r.h);
}

// A panel about to open decodes ahead the pictures that will show with it, and only those: a picture on an
// object hidden in itself (the vents' darkness, the light button) waits until it is drawn.
TEST_F(ImageTest, APanelDecodesAheadOnlyThePicturesThatShowWithIt) {
    Sprite::EnableDecodeAhead();
    // Three bytes a pixel, all of one value, give a plain grey picture to encode.
    const std::vector<uint8_t> grey(16 * 8 * 3, 90);
    auto picture = [&](const std::string& path) {
        return Sprite::Encoded(PictureEncoder::Jpeg(grey.data(), 16, 8, 90, false), 16, 8, path);
    };
    GameObject& panel = Element("Panel", {0, 0, 400, 300});
    panel.AddComponent<Image>().sprite = picture("Images/back");
    GameObject& shown = Element("Shown", {0, 0, 100, 100}, &panel);
    GameObject& inner = Element("Inner", {0, 0, 50, 50}, &shown);
    inner.AddComponent<Image>().sprite = picture("Images/inner");
    GameObject& hidden = Element("Hidden", {0, 0, 100, 100}, &panel);
    hidden.AddComponent<Image>().sprite = picture("Images/hidden");
    GameObject& underHidden = Element("UnderHidden", {0, 0, 50, 50}, &hidden);
    underHidden.AddComponent<Image>().sprite = picture("Images/underHidden");
    hidden.SetActive(false);
    // From here nothing in the tree is active in the hierarchy. The search therefore has to treat
    // the panel as if it were open and go by each object's own flag below it; UnderHidden is
    // active in itself but must be skipped because of its parent.
    panel.SetActive(false);  // the panel itself is closed until the tap

    DecodeShownPicturesAhead(panel);
    for (GameObject* o : {&panel, &inner, &hidden, &underHidden}) {
        const Sprite& sprite = *o->GetComponent<Image>()->sprite;
        // Polls up to 2000 times with a 1 ms delay, to give the decoding time to finish. Skipped
        // pictures report Ready as well, so only HasPixels tells the two groups apart.
        for (int i = 0; i < 2000 && !sprite.Ready(); ++i) SDL_Delay(1);
        ASSERT_TRUE(sprite.Ready());
        const bool expected = o == &panel || o == &inner;
        EXPECT_EQ(sprite.HasPixels(), expected) << o->name();
    }
}

}  // namespace
}  // namespace ht::test
