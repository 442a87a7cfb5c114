/*
 * Checks how a clip turns keys into values and puts them on objects. The first tests read single
 * tracks with ValueAt and SpriteAt; the later ones call Sample, which finds each track's target by
 * its path below the given object and writes the value to the matching component. Numbers are
 * interpolated, while active flags and sprites jump from key to key.
 */
#include "AnimFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ht::test {
namespace {

using P = AnimatedProperty;

class AnimationClipTest : public AnimFixture {};

TEST_F(AnimationClipTest, NumbersInterpolateLinearlyAndHoldOutsideTheKeys) {
    AnimationClip clip("Slide");
    clip.Curve("", P::PositionY, {{0.5f, -200}, {1.5f, 0}, {2.0f, 100}});
    EXPECT_FLOAT_EQ(clip.length, 2.0f) << "the last key gives the length";
    const AnimationTrack& track = clip.tracks[0];
    struct Case {
        float time, value;
    };
    // At 1.25 the time is three quarters of the way from 0.5 to 1.5, so the value is -200 + 0.75 *
    // 200 = -50. Before the first key and after the last the nearest key's value holds.
    const Case cases[] = {{0, -200}, {0.5f, -200}, {1.0f, -100}, {1.25f, -50}, {1.5f, 0},
                          {1.75f, 50}, {2.0f, 100}, {9.0f, 100}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(track.ValueAt(c.time), c.value) << "at " << c.time;
}

TEST_F(AnimationClipTest, KeysAddedOutOfOrderAreSorted) {
    AnimationClip clip("Any", 4.0f);
    // With the keys sorted, 0.5 lies halfway between 0 and 10 and gives 5.
    clip.Curve("", P::PositionX, {{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(clip.tracks[0].ValueAt(0.5f), 5);
    EXPECT_FLOAT_EQ(clip.length, 4.0f) << "a length given stays";
}

TEST_F(AnimationClipTest, ActiveFlagAndSpritesStep) {
    auto a = Sprite::Solid(1, 1, Color::White(), "A");
    auto b = Sprite::Solid(1, 1, Color::Black(), "B");
    AnimationClip clip("Flicker");
    clip.Curve("", P::Active, {{0, 1}, {0.3f, 0}, {0.45f, 1}});
    clip.Sprites("", P::SpriteRendererSprite, {{0, a}, {0.3f, b}, {0.45f, a}});
    struct Case {
        float time;
        bool active;
        const char* sprite;
    };
    // The times just before a key matter most: at 0.29 a linear flag would already have dropped to
    // about 0.03 and read as inactive, but a stepped one is still 1.
    const Case cases[] = {{0, true, "A"}, {0.29f, true, "A"}, {0.3f, false, "B"}, {0.44f, false, "B"},
                          {0.45f, true, "A"}, {1, true, "A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clip.tracks[0].ValueAt(c.time) >= 0.5f, c.active) << "at " << c.time;
        EXPECT_EQ(clip.tracks[1].SpriteAt(c.time)->path(), c.sprite) << "at " << c.time;
    }
}

TEST_F(AnimationClipTest, SampleReachesChildrenByPathAndTheRightComponents) {
    auto& figure = scene->CreateRoot("Figure");
    auto& body = figure.AddChild("Body");
    auto& renderer = body.AddComponent<SpriteRenderer>();
    auto& label = figure.AddChild("Panel").AddChild("Label");
    auto& rect = label.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto& swatch = label.AddComponent<Swatch>();
    auto& light = figure.AddChild("Light");
    auto& picture = figure.AddChild("Picture").AddComponent<Image>();
    auto pose = Sprite::Solid(2, 2, Color::White(), "Images/pose");
    scene->GoLive();

    AnimationClip clip("All", 1.0f);
    // An empty path means the sampled object itself, and a slash leads on to a child of a child.
    clip.Curve("", P::PositionX, {{0, 0}, {1, 2}})
        .Curve("Body", P::SpriteRendererAlpha, {{0, 1}, {1, 0}})
        .Sprites("Body", P::SpriteRendererSprite, {{0.5f, pose}})
        .Curve("Panel/Label", P::PositionY, {{0, -100}, {1, 0}})
        .Curve("Panel/Label", P::GraphicAlpha, {{0, 0}, {1, 1}})
        .Curve("Light", P::Active, {{0, 1}, {0.5f, 0}})
        .Sprites("Picture", P::ImageSprite, {{0, nullptr}, {0.7f, pose}})
        .Curve("Picture", P::GraphicAlpha, {{0, 0.5f}});
    // At 0.75 the figure's x is 2 * 0.75 = 1.5, the body's alpha 1 - 0.75 = 0.25 and the label's y
    // -100 + 75 = -25. The keys at 0.5 and 0.7 have passed, so the light is off and the picture
    // has its sprite.
    clip.Sample(figure, 0.75f);

    EXPECT_FLOAT_EQ(figure.transform.localPosition.x, 1.5f) << "a world object moves its transform";
    EXPECT_FLOAT_EQ(renderer.color.a, 0.25f);
    EXPECT_EQ(renderer.sprite, pose);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -25) << "a UI object moves its anchored position";
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 100) << "and keeps its size";
    EXPECT_FLOAT_EQ(label.transform.localPosition.y, 0);
    EXPECT_FLOAT_EQ(swatch.color.a, 0.75f);
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(picture.sprite, pose);
    EXPECT_FLOAT_EQ(picture.color.a, 0.5f) << "an image is a graphic";
    EXPECT_TRUE(warnings.empty());

    // Sampling may go back in time. The light is inactive at this point, so its path must be found
    // even then for it to be switched on again.
    clip.Sample(figure, 0.25f);
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(AnimationClipTest, MissingTargetIsSkippedWithOneWarning) {
    auto& figure = scene->CreateRoot("Figure");
    figure.AddChild("Body");  // no renderer on it
    AnimationClip clip("Fade", 1.0f);
    clip.Curve("Gone", P::PositionX, {{0, 1}})
        .Curve("Body", P::SpriteRendererAlpha, {{0, 0}})
        .Curve("", P::PositionX, {{0, 7}});
    clip.Sample(figure, 0.5f);
    // The second sample adds no warnings: the two are one for the missing child and one for the
    // missing renderer.
    clip.Sample(figure, 0.6f);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FLOAT_EQ(figure.transform.localPosition.x, 7) << "the other tracks still apply";
}

}  // namespace
}  // namespace ht::test
