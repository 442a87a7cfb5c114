#include <SDL_mixer.h>

#include "AudioFixture.h"

namespace ht::test {
namespace {

class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        click = MakeClip("Audio/ui/click", 0.45f);
        ring = MakeClip("Audio/phone/ring", 1.0f);
        ASSERT_TRUE(click && ring);
        auto& button = scene->CreateRoot("Canvas").AddChild("Button");
        source = &button.AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = click;
        scene->GoLive();
        Frame(kDt);
    }

    static constexpr float kDt = 0.1f;
    AudioClipPtr click, ring;
    AudioSource* source = nullptr;
};

TEST_P(AudioSourceTest, PlayAndOneShotAreTracedWithClipAndSource) {
    source->Play();
    source->PlayOneShot(ring);
    ASSERT_EQ(sounds().size(), 2u);
    EXPECT_EQ(sounds()[0]["clip"], "Audio/ui/click");
    EXPECT_EQ(sounds()[0]["source"], "Canvas/Button");
    EXPECT_EQ(sounds()[0]["action"], "play");
    EXPECT_EQ(sounds()[1]["clip"], "Audio/phone/ring");
    EXPECT_EQ(sounds()[1]["source"], "Canvas/Button");
    EXPECT_EQ(sounds()[1]["action"], "oneshot");
    EXPECT_TRUE(source->isPlaying()) << "a one-shot plays over the main clip without stopping it";
}

// A script can tell where each sound came from, how loud it was and whether it goes on.
TEST_P(AudioSourceTest, TheTraceSaysWhereASoundComesFromHowLoudAndWhetherItLoops) {
    source->loop = true;
    source->pan = -0.7f;
    source->volume = 0.5f;
    source->Play();
    source->pan = 2;  // beyond the right speaker: as far right as it goes
    source->PlayOneShot(ring, 0.5f);
    ASSERT_EQ(sounds().size(), 2u);
    EXPECT_EQ(sounds()[0]["pan"], -0.7);
    EXPECT_EQ(sounds()[0]["volume"], 0.5);
    EXPECT_EQ(sounds()[0]["loop"], true);
    EXPECT_EQ(sounds()[1]["pan"], 1.0);
    EXPECT_EQ(sounds()[1]["volume"], 0.25);
    EXPECT_EQ(sounds()[1]["loop"], false) << "a one-shot never loops";
    source->pan = 0.3f;
    Frame(kDt);  // the new place applies to what plays, and plays no sound anew
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, PlaysForTheClipsLengthInUnscaledTime) {
    Time::timeScale = 0;  // a paused game still hears its menu click to the end
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(4, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    Frame(kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, OneShotAloneDoesNotMakeTheSourcePlay) {
    source->PlayOneShot(click);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_P(AudioSourceTest, PauseHoldsThePlaceAndUnPauseCarriesOn) {
    source->Play();
    Frames(2, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(10, kDt);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frame(kDt);
    EXPECT_TRUE(source->isPlaying());
    Frames(2, kDt);
    EXPECT_FALSE(source->isPlaying()) << "0.2 before the pause and 0.3 after it pass the 0.45 s clip";
    EXPECT_EQ(sounds().size(), 1u) << "UnPause is no new play";
}

TEST_P(AudioSourceTest, StopEndsAtOnceAndPlayStartsOver) {
    source->Play();
    Frames(3, kDt);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    source->Play();
    Frames(3, kDt);
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // again while playing: from the start
    Frames(4, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    EXPECT_EQ(sounds().size(), 3u);
}

TEST_P(AudioSourceTest, LoopPlaysUntilStopped) {
    source->clip = ring;
    source->loop = true;
    source->Play();
    Frames(25, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    source->loop = false;  // takes effect at the next Play
    Frames(10, kDt);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysAtStartAndOnReactivation) {
    auto& phone = scene->CreateRoot("Phone");
    auto& ringing = phone.AddComponent<AudioSource>();
    ringing.clip = ring;
    auto& silent = phone.AddChild("Silent").AddComponent<AudioSource>();
    silent.clip = ring;
    silent.playOnAwake = false;
    EXPECT_TRUE(sounds().empty()) << "not before Start";
    Frame(kDt);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0]["source"], "Phone");
    EXPECT_TRUE(ringing.isPlaying());
    EXPECT_FALSE(silent.isPlaying());

    phone.SetActive(false);
    EXPECT_FALSE(ringing.isPlaying());
    phone.SetActive(true);
    EXPECT_TRUE(ringing.isPlaying()) << "activated anew, it plays again";
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_FALSE(silent.isPlaying());
}

TEST_P(AudioSourceTest, DisablingOrDestroyingTheObjectStopsItsSounds) {
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(sounds().size(), 1u) << "an inactive source plays nothing";
    EXPECT_EQ(warnings.size(), 1u);

    source->gameObject().SetActive(true);
    source->clip = ring;
    source->loop = true;
    source->Play();
    if (withDevice()) {
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    GameObject::Destroy(source->gameObject());
    Frame(kDt);
    if (withDevice()) {
        EXPECT_EQ(Mix_Playing(-1), 0) << "the loop must not outlive its object";
    }
}

TEST_P(AudioSourceTest, NoClipPlaysNothingAndWarnsOnce) {
    source->clip = nullptr;
    source->Play();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Device" : "Headless"; });

}  // namespace
}  // namespace ht::test
