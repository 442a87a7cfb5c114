// A scene stepped frame by frame, with sounds written into a fresh content folder and the "sound" trace lines
// caught. Parameterised: headless (no device) or with SDL's dummy audio device open.
#pragma once

#include <SDL.h>

#include "platform/assets/Assets.h"
#include "platform/assets/WavWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "support/TestSupport.h"

namespace ht::test {

class AudioFixture : public CoreFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool withDevice() const { return GetParam(); }

    void SetUp() override {
        CoreFixture::SetUp();
        Assets::Reset();
        Assets::SetRoot(dir.path());
        Log::SetQuiet(true);
        if (withDevice()) ASSERT_TRUE(AudioSystem::Open(false)) << SDL_GetError();
        else ASSERT_FALSE(AudioSystem::Open(true));
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) {
            if (line["type"] == "sound") sounds.push_back(line);
            if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line["message"]);
        });
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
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

    TempDir dir;
    std::vector<Json> sounds;
    std::vector<std::string> warnings;
};

}  // namespace ht::test
