/*
 * Checks the playing of clips on an object: starting, restarting, looping, pausing and ending. The
 * fixture adds a half-second fade that ends and a half-second pulse that loops, and collects the
 * names raised by onEnd. Tests call Play, advance by steps of 0.125 seconds and read the alpha,
 * the position or the list of ended clips.
 */
#include "AnimFixture.h"
#include "platform/anim/Animation.h"

namespace ht::test {
namespace {

using P = AnimatedProperty;

// A figure that fades out over half a second and then calls back.
class AnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        figure = &scene->CreateRoot("Figure");
        swatch = &figure->AddComponent<Swatch>();
        animation = &figure->AddComponent<Animation>();
        auto fade = std::make_shared<AnimationClip>("FadeOut");
        fade->Curve("", P::GraphicAlpha, {{0, 1}, {0.5f, 0}});
        auto pulse = std::make_shared<AnimationClip>("Pulse", 0.5f, true);
        pulse->Curve("", P::PositionX, {{0, 0}, {0.5f, 10}});
        animation->AddClip(fade);
        animation->AddClip(pulse);
        // Turned off before the scene goes live, so nothing plays until a test calls Play.
        animation->playAutomatically = false;
        animation->onEnd.Subscribe([this](const std::string& name) { ended.push_back(name); });
        scene->GoLive();
        Step();
    }
    GameObject* figure = nullptr;
    Swatch* swatch = nullptr;
    Animation* animation = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimationTest, FadesOutThenRaisesTheEndOnce) {
    ASSERT_TRUE(animation->Play("FadeOut"));
    EXPECT_FLOAT_EQ(swatch->color.a, 1) << "the first values show at once";
    EXPECT_TRUE(animation->IsPlaying("FadeOut"));
    EXPECT_FALSE(animation->IsPlaying("Pulse"));
    Step(2);
    EXPECT_FLOAT_EQ(swatch->color.a, 0.5f);
    Step();
    // Three steps make 0.375 seconds of the 0.5, so the end may only come with the fourth.
    EXPECT_TRUE(ended.empty());
    Step();
    EXPECT_FLOAT_EQ(swatch->color.a, 0);
    EXPECT_EQ(ended, std::vector<std::string>{"FadeOut"});
    EXPECT_FALSE(animation->isPlaying());
    Step(10);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimationTest, PlayAgainStartsOver) {
    animation->Play("FadeOut");
    Step(3);
    animation->Play("FadeOut");
    EXPECT_FLOAT_EQ(swatch->color.a, 1);
    EXPECT_FLOAT_EQ(animation->time(), 0);
    // Without the restart these three steps would bring the time to 0.75, past the end of the
    // fade.
    Step(3);
    EXPECT_TRUE(ended.empty()) << "the end counts from the restart";
    Step();
    EXPECT_EQ(ended.size(), 1u);
    animation->Play();  // the first clip added is the default
    EXPECT_TRUE(animation->IsPlaying("FadeOut"));
}

TEST_F(AnimationTest, LoopingClipWrapsAndNeverEnds) {
    animation->Play("Pulse");
    Step(5);
    // Five steps are 0.625 seconds, which wraps to 0.125: a quarter of the lap, so 10 * 0.25 =
    // 2.5.
    EXPECT_FLOAT_EQ(figure->transform.localPosition.x, 2.5f);
    Step(40);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(ended.empty());
}

TEST_F(AnimationTest, ScaledTimeByDefaultUnscaledOnRequest) {
    Time::timeScale = 0;
    animation->Play("FadeOut");
    Step(8);
    EXPECT_FLOAT_EQ(swatch->color.a, 1) << "a paused game holds its animations";
    // The switch takes effect in the middle of playing and does not catch up on the paused steps:
    // two more steps bring the fade to 0.25 seconds, which is half.
    animation->useUnscaledTime = true;
    Step(2);
    EXPECT_FLOAT_EQ(swatch->color.a, 0.5f);
}

TEST_F(AnimationTest, LengthsAndUnknownClips) {
    EXPECT_FLOAT_EQ(animation->Length("FadeOut"), 0.5f);
    EXPECT_FLOAT_EQ(animation->Length(), 0.5f);
    EXPECT_FLOAT_EQ(animation->Length("Nope"), 0);
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_FALSE(animation->Play("Nope"));
    // Asking for the length and trying to play twice leave a single warning for the unknown name.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AnimationTest, DeactivationStopsWithoutTheEnd) {
    animation->Play("FadeOut");
    Step();
    figure->SetActive(false);
    Step(10);
    // A clip stopped by deactivation has not ended, so code waiting for onEnd hears nothing.
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, PlaysAutomaticallyAtStartAndOnEachActivation) {
    auto& title = scene->CreateRoot("Title");
    auto& titleSwatch = title.AddComponent<Swatch>();
    auto& flicker = title.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("Flicker", 0.5f);
    clip->Curve("", P::GraphicAlpha, {{0, 0.2f}, {0.25f, 1}});
    // The clip is set directly, without AddClip or Play, on an object made while the scene is
    // already live; it starts with the next step.
    flicker.clip = clip;
    EXPECT_FALSE(flicker.isPlaying());
    Step();
    EXPECT_TRUE(flicker.isPlaying());
    EXPECT_FLOAT_EQ(titleSwatch.color.a, 0.2f);
    // Eight steps are a full second, twice the clip's length, so the first run is over before the
    // object is switched off and on.
    Step(8);
    EXPECT_FALSE(flicker.isPlaying());
    title.SetActive(false);
    title.SetActive(true);
    // Activation restarts the clip at once, with its first value showing before another step runs.
    EXPECT_TRUE(flicker.isPlaying());
    EXPECT_FLOAT_EQ(titleSwatch.color.a, 0.2f);
}

}  // namespace
}  // namespace ht::test
