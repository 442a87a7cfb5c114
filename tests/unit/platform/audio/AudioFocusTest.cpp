// The app in the background: the engine stops time and the audio system holds every sound until it comes back.
#include <SDL_mixer.h>

#include "AudioFixture.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"

namespace ht::test {
namespace {

class AudioFocusTest : public AudioFixture {
protected:
    void TearDown() override {
        SceneManager::Reset();
        PointerRouter::Reset();
        Input::Reset();
        AudioFixture::TearDown();
    }
};

TEST_P(AudioFocusTest, LosingFocusHoldsTheSoundWhereItIs) {
    AudioClipPtr ring = MakeClip("Audio/phone/ring", 0.5f);
    ASSERT_NE(ring, nullptr);
    AudioSource* phone = nullptr;
    SceneManager::Register("Office", [&](Scene& s) {
        phone = &s.CreateRoot("Phone").AddComponent<AudioSource>();
        phone->clip = ring;
    });
    ASSERT_TRUE(SceneManager::LoadNow("Office"));
    Engine engine(MakeHeadlessBackend());
    const float dt = 0.125f;
    engine.Step(dt, false);  // Start: the phone rings
    ASSERT_TRUE(phone->isPlaying());
    engine.Step(dt, false);

    engine.SetFocus(false);
    EXPECT_TRUE(AudioSystem::IsPaused());
    if (withDevice()) {
        EXPECT_EQ(Mix_Paused(-1), 1);
    }
    for (int i = 0; i < 20; ++i) engine.Step(dt, false);
    EXPECT_TRUE(phone->isPlaying()) << "no time passes in the background";
    EXPECT_FLOAT_EQ(phone->time(), dt);

    engine.SetFocus(true);
    EXPECT_FALSE(AudioSystem::IsPaused());
    if (withDevice()) {
        EXPECT_EQ(Mix_Paused(-1), 0);
    }
    engine.Step(dt, false);
    engine.Step(dt, false);
    EXPECT_TRUE(phone->isPlaying());
    engine.Step(dt, false);
    EXPECT_FALSE(phone->isPlaying());
    EXPECT_EQ(sounds().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioFocusTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Device" : "Headless"; });

}  // namespace
}  // namespace ht::test
