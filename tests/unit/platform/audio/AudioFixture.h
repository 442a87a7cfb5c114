// A scene stepped frame by frame, with sounds written into a fresh content folder and the "sound" trace lines
// caught. Parameterised: headless (no device) or with SDL's dummy audio device open.
#pragma once

#include <SDL.h>

#include "platform/assets/Assets.h"
#include "platform/assets/WavWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/core/CoreFixture.h"
#include "support/TestSupport.h"

namespace ht::test {

class AudioFixture : public CoreFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool withDevice() const { return GetParam(); }

    void SetUp() override {
        CoreFixture::SetUp();
        Assets::Reset();
        Assets::SetRoot(dir.path());
        // SDL's dummy device, whatever the environment asks for: it plays into nothing but mixes like a real one.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (withDevice()) ASSERT_TRUE(AudioSystem::Open(false)) << SDL_GetError();
        else ASSERT_FALSE(AudioSystem::Open(true));
    }
    void TearDown() override {
        CoreFixture::TearDown();
        AudioSystem::Close();
        Assets::Reset();
    }

    /// A sound of that many seconds (8 kHz mono, a quiet square wave), loaded through Assets.
    AudioClipPtr MakeClip(const std::string& path, float seconds) {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 2000 : -2000;
        WriteBinaryFile(dir.File(path + ".wav"), EncodeWav16(samples, 8000, 1));
        return Assets::LoadClip(path);
    }

    std::vector<Json> sounds() const { return trace.OfType("sound"); }

    TempDir dir;
    TraceCatcher trace;
    std::vector<std::string>& warnings = trace.warnings;
};

}  // namespace ht::test
