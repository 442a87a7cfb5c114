#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <atomic>
#include <cstdlib>

#include "AudioFixture.h"

namespace ht::test {
namespace {

class AudioSystemTest : public AudioFixture {};

TEST_P(AudioSystemTest, VoicesNeedADevice) {
    AudioClipPtr click = MakeClip("Audio/click", 0.2f);
    ASSERT_NE(click, nullptr);
    AudioSystem::Voice voice = AudioSystem::Play(click, false, 1);
    EXPECT_EQ(static_cast<bool>(voice), withDevice());
    EXPECT_EQ(AudioSystem::IsOpen(), withDevice());
    // Whatever the backend, these are safe.
    AudioSystem::Pause(voice);
    AudioSystem::Resume(voice);
    AudioSystem::SetVolume(voice, 0.5f);
    AudioSystem::SetPan(voice, -0.5f);
    AudioSystem::SetPaused(true);
    EXPECT_TRUE(AudioSystem::IsPaused());
    AudioSystem::SetPaused(false);
    AudioSystem::OnDevicesChanged();
    AudioSystem::Stop(voice);
    EXPECT_TRUE(warnings.empty());
}

TEST(AudioPanTest, TheFarSpeakerFadesAndTheNearOneKeepsItsLevel) {
    struct Case {
        float pan;
        uint8_t left, right;
    };
    for (const Case c : {Case{-1, 255, 0}, Case{-0.5f, 255, 128}, Case{0, 255, 255}, Case{0.25f, 191, 255},
                         Case{1, 0, 255}, Case{-3, 255, 0}, Case{7, 0, 255}}) {
        const auto [left, right] = AudioSystem::SpeakerLevels(c.pan);
        EXPECT_EQ(left, c.left) << "pan " << c.pan;
        EXPECT_EQ(right, c.right) << "pan " << c.pan;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSystemTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Device" : "Headless"; });

// A machine without a sound card: the sound library's own complaints stay off the standard error, and the log
// says it in one line. (Where a card is there the device opens and the log says nothing.)
TEST(AudioWithoutDeviceTest, AMissingDeviceIsOneLineInTheLogAndNothingOnStandardError) {
    AudioSystem::Close();
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    const std::string driver = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent-alsa.conf", 0);  // no card to find, on any machine
    TraceCatcher log;
    char path[] = "/tmp/ht-stderr-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file, 2);
    const bool opened = AudioSystem::Open(false);
    AudioSystem::Close();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::stringstream err;
    err << std::ifstream(path).rdbuf();
    std::remove(path);
    unsetenv("ALSA_CONFIG_PATH");
    if (driver.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    const std::string text = err.str();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), opened ? 0 : 1) << text;
    if (!opened) {
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

class AudioDeviceTest : public AudioFixture {};

TEST_P(AudioDeviceTest, ChannelsGrowWhenAllAreBusy) {
    AudioClipPtr hum = MakeClip("Audio/hum", 0.5f);
    std::vector<AudioSystem::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(AudioSystem::Play(hum, true, 1));
    for (auto& v : voices) EXPECT_TRUE(v);
    EXPECT_GE(AudioSystem::ChannelCount(), 40);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_P(AudioDeviceTest, AnOldVoiceNeverStopsTheNewerOneOnItsChannel) {
    AudioClipPtr hum = MakeClip("Audio/hum", 0.5f);
    AudioSystem::Voice first = AudioSystem::Play(hum, false, 1);
    Mix_HaltChannel(first.channel);  // as though it had run out
    AudioSystem::Voice second = AudioSystem::Play(hum, true, 1);
    ASSERT_EQ(second.channel, first.channel);
    AudioSystem::Stop(first);
    AudioSystem::Pause(first);
    EXPECT_EQ(Mix_Playing(second.channel), 1);
    EXPECT_EQ(Mix_Paused(second.channel), 0);
}

TEST_P(AudioDeviceTest, BackgroundPauseKeepsWhatASourcePaused) {
    AudioClipPtr hum = MakeClip("Audio/hum", 0.5f);
    AudioSystem::Voice held = AudioSystem::Play(hum, true, 1);
    AudioSystem::Voice going = AudioSystem::Play(hum, true, 1);
    AudioSystem::Pause(held);
    AudioSystem::SetPaused(true);
    EXPECT_EQ(Mix_Paused(going.channel), 1);
    AudioSystem::Voice started = AudioSystem::Play(hum, true, 1);
    EXPECT_EQ(Mix_Paused(started.channel), 1) << "a sound started in the background waits for the foreground";
    AudioSystem::SetPaused(false);
    EXPECT_EQ(Mix_Paused(going.channel), 0);
    EXPECT_EQ(Mix_Paused(started.channel), 0);
    EXPECT_EQ(Mix_Paused(held.channel), 1);
}

TEST_P(AudioDeviceTest, LoopsCarryOnAfterTheDeviceChanges) {
    AudioClipPtr hum = MakeClip("Audio/hum", 0.5f);
    AudioClipPtr click = MakeClip("Audio/click", 0.1f);
    AudioSystem::Voice loop = AudioSystem::Play(hum, true, 0.5f);
    AudioSystem::Play(click, false, 1);
    AudioSystem::OnDevicesChanged();
    ASSERT_TRUE(AudioSystem::IsOpen());
    EXPECT_EQ(Mix_Playing(loop.channel), 1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the one-shot is let go";
    EXPECT_EQ(Mix_Volume(loop.channel, -1), MIX_MAX_VOLUME / 2);
    AudioSystem::Stop(loop);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the voice is still ours after the reopen";
}

// What the device mixes, caught after the mix: the loudness of each speaker over the buffers since the last reset.
struct SpeakerMeter {
    static inline std::atomic<double> left{0}, right{0};
    static inline std::atomic<int> buffers{0};
    static void Catch(void*, Uint8* stream, int bytes) {
        const auto* s = reinterpret_cast<const int16_t*>(stream);
        double l = 0, r = 0;
        for (int i = 0; i + 1 < bytes / 2; i += 2) {
            l += std::abs(s[i]);
            r += std::abs(s[i + 1]);
        }
        left = left + l;
        right = right + r;
        ++buffers;
    }
    // Waits for a few buffers mixed from now on (the dummy device mixes in real time). A pan set before this
    // call holds for all of them: the mixer applies it under its own lock.
    static void Listen() {
        left = right = 0;
        buffers = 0;
        for (int i = 0; i < 200 && buffers < 4; ++i) SDL_Delay(10);
    }
};

TEST_P(AudioDeviceTest, APannedVoiceSoundsFromItsSide) {
    AudioClipPtr hum = MakeClip("Audio/hum", 0.5f);
    Mix_SetPostMix(SpeakerMeter::Catch, nullptr);
    AudioSystem::Voice voice = AudioSystem::Play(hum, true, 1, -1);
    SpeakerMeter::Listen();
    ASSERT_GE(SpeakerMeter::buffers, 4) << "the dummy device mixed nothing";
    EXPECT_GT(SpeakerMeter::left, 0);
    EXPECT_EQ(SpeakerMeter::right, 0) << "all the way left";

    AudioSystem::SetPan(voice, 1);
    SpeakerMeter::Listen();
    EXPECT_EQ(SpeakerMeter::left, 0) << "all the way right";
    EXPECT_GT(SpeakerMeter::right, 0);

    AudioSystem::SetPan(voice, 0);
    SpeakerMeter::Listen();
    EXPECT_NEAR(SpeakerMeter::left / SpeakerMeter::right, 1.0, 0.01) << "in front, both alike";
    Mix_SetPostMix(nullptr, nullptr);
}

// A long sound decoded ahead on its own thread comes out as the one decoded when first played; one whose file
// went bad fails there as it would have, with one warning, and plays nothing.
TEST_P(AudioDeviceTest, ASoundDecodedAheadIsTheSameAsOneDecodedWhenPlayed) {
    AudioClipPtr ahead = MakeClip("Audio/ahead", 2.0f);
    AudioClipPtr played = MakeClip("Audio/played", 2.0f);
    ahead->DecodeAhead();
    ahead->DecodeAhead();  // once is enough: the second asks for nothing more
    Mix_Chunk* early = ahead->chunk();
    Mix_Chunk* late = played->chunk();
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(early->alen, late->alen);
    EXPECT_TRUE(std::equal(early->abuf, early->abuf + early->alen, late->abuf));
    EXPECT_EQ(ahead->chunk(), early);
    EXPECT_TRUE(AudioSystem::Play(ahead, false, 1));

    // Its header read at load, then the file goes bad on the disk before the decode.
    AudioClipPtr cut = MakeClip("Audio/cut", 1.0f);
    ASSERT_NE(cut, nullptr);
    WriteBinaryFile(dir.File("Audio/cut.wav"), "no longer a sound");
    warnings.clear();
    cut->DecodeAhead();
    EXPECT_EQ(cut->chunk(), nullptr);
    EXPECT_EQ(cut->chunk(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be decoded"), std::string::npos) << warnings[0];
    EXPECT_FALSE(AudioSystem::Play(cut, false, 1));
}

INSTANTIATE_TEST_SUITE_P(Dummy, AudioDeviceTest, ::testing::Values(true), [](const auto&) { return "Device"; });

}  // namespace
}  // namespace ht::test
