#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace ht {

namespace {

constexpr int kFrequency = 44100;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

struct Channel {
    uint64_t token = 0;  // 0: no voice of ours
    AudioClipPtr clip;   // kept alive while its voice may still sound
    bool loop = false;
    bool pausedBySource = false;
    float volume = 1;
    float pan = 0;
};

struct State {
    bool open = false;
    bool headless = false;
    bool paused = false;
    bool ownsSdlAudio = false;
    bool toldSilent = false;
    std::string openedOn;  // the default output's name when the device was opened ("" when SDL cannot tell)
    uint64_t nextToken = 1;
    float master = 1;
    std::vector<Channel> channels;
};

State& S() {
    // Never destroyed: a scene torn down among the exit handlers (exit() from Xlib when the display goes away)
    // still stops its voices, after every other static may be gone.
    static State* state = new State;
    return *state;
}

std::string DefaultOutputName() {
    char* name = nullptr;
    SDL_AudioSpec format;
    if (SDL_GetDefaultAudioInfo(&name, &format, 0) != 0 || !name) return "";
    std::string result = name;
    SDL_free(name);
    return result;
}

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Each clip peaks near full scale on its own; at a door the steps, the arrival, the call and the hum sound at
// once and would clip the speaker they come from. The mix keeps 6 dB of room for that.
constexpr float kMixHeadroom = 0.5f;

// The mixer forgets a channel's panning when its sound ends, so every start sets it again.
void ApplyPan(int channel, float pan) {
    const auto [left, right] = AudioSystem::SpeakerLevels(pan);
    if (!Mix_SetPanning(channel, left, right)) Log::Warning("No panning on channel %d: %s", channel, Mix_GetError());
}

// The sound library of a machine without a card complains on the standard error in lines of its own, a dozen on
// every start; while a device is opened they go nowhere, and a failure is our one line in the log.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int nowhere = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, 2);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// Opens the device; on failure, why not.
std::optional<std::string> TryOpenDevice() {
    auto& s = S();
    QuietStandardError quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
        s.ownsSdlAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // No allowed changes: SDL converts to whatever the device wants, so decoded clips stay valid across reopens.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) return std::string(Mix_GetError());
    const int count = std::max<int>(kInitialChannels, static_cast<int>(s.channels.size()));
    Mix_AllocateChannels(count);
    s.channels.resize(count);
    s.open = true;
    Mix_MasterVolume(MixVolume(s.master * kMixHeadroom));
    s.openedOn = DefaultOutputName();
    return std::nullopt;
}

bool OpenDevice() {
    const auto error = TryOpenDevice();
    if (!error) return true;
    S().toldSilent = true;  // this line says it all
    Log::Warning("No audio device, sounds are silent: %s", error->c_str());
    return false;
}

bool Owns(AudioSystem::Voice voice) {
    auto& s = S();
    return s.open && voice.channel >= 0 && voice.channel < static_cast<int>(s.channels.size()) &&
           s.channels[voice.channel].token == voice.token;
}

void TellSilentOnce() {
    auto& s = S();
    if (s.headless || s.toldSilent) return;
    s.toldSilent = true;
    Log::Info("No audio device is open: sounds are silent");
}

int StartOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    auto& s = S();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    while (channel < 0 && static_cast<int>(s.channels.size()) < kMaxChannels) {
        const int more = std::min<int>(kMaxChannels, static_cast<int>(s.channels.size()) * 2);
        Mix_AllocateChannels(more);
        s.channels.resize(more);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

}  // namespace

bool AudioSystem::Open(bool headless) {
    auto& s = S();
    s.headless = headless;
    if (headless || s.open) return s.open;
    return OpenDevice();
}

void AudioSystem::Close() {
    auto& s = S();
    QuietStandardError quiet;  // the sound library complains on its way out too
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s = State{};
}

bool AudioSystem::IsOpen() { return S().open; }

void AudioSystem::SetPaused(bool paused) {
    auto& s = S();
    s.paused = paused;
    if (!s.open) return;
    for (size_t i = 0; i < s.channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (paused) Mix_Pause(channel);
        else if (!s.channels[i].pausedBySource) Mix_Resume(channel);
    }
}

bool AudioSystem::IsPaused() { return S().paused; }

void AudioSystem::OnDevicesChanged() {
    auto& s = S();
    if (s.headless) return;
    // SDL announces every device present at start-up, and devices we do not use come and go: only a new default
    // output needs a reopen. When SDL cannot name the default, reopening is the safe guess.
    if (s.open && !s.openedOn.empty() && DefaultOutputName() == s.openedOn) return;
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        s.open = false;
    }
    if (!OpenDevice()) return;
    // Loops (ambience, a ringing phone) carry on; one-shots were short and are let go.
    for (size_t i = 0; i < s.channels.size(); ++i) {
        Channel& c = s.channels[i];
        Mix_Chunk* chunk = c.clip && c.loop ? c.clip->chunk() : nullptr;
        if (!chunk || Mix_PlayChannel(static_cast<int>(i), chunk, -1) < 0) {
            c = Channel{};
            continue;
        }
        Mix_Volume(static_cast<int>(i), MixVolume(c.volume));
        ApplyPan(static_cast<int>(i), c.pan);
        if (s.paused || c.pausedBySource) Mix_Pause(static_cast<int>(i));
    }
    Log::Info("Audio reopened on the default device");
}

AudioSystem::Voice AudioSystem::Play(const AudioClipPtr& clip, bool loop, float volume, float pan) {
    auto& s = S();
    if (!s.open) {
        TellSilentOnce();
        return {};
    }
    Mix_Chunk* chunk = clip ? clip->chunk() : nullptr;
    if (!chunk) return {};
    const int channel = StartOnFreeChannel(chunk, loop);
    if (channel < 0) {
        Log::Warning("No free audio channel for '%s'", clip->path().c_str());
        return {};
    }
    Mix_Volume(channel, MixVolume(volume));
    ApplyPan(channel, pan);
    if (s.paused) Mix_Pause(channel);
    const uint64_t token = s.nextToken++;
    s.channels[channel] = Channel{token, clip, loop, false, volume, pan};
    return {channel, token};
}

void AudioSystem::Stop(Voice voice) {
    if (!Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    S().channels[voice.channel] = Channel{};
}

void AudioSystem::Pause(Voice voice) {
    if (!Owns(voice)) return;
    S().channels[voice.channel].pausedBySource = true;
    Mix_Pause(voice.channel);
}

void AudioSystem::Resume(Voice voice) {
    if (!Owns(voice)) return;
    S().channels[voice.channel].pausedBySource = false;
    if (!S().paused) Mix_Resume(voice.channel);
}

void AudioSystem::SetVolume(Voice voice, float volume) {
    if (!Owns(voice)) return;
    S().channels[voice.channel].volume = volume;
    Mix_Volume(voice.channel, MixVolume(volume));
}

void AudioSystem::SetPan(Voice voice, float pan) {
    if (!Owns(voice)) return;
    S().channels[voice.channel].pan = pan;
    ApplyPan(voice.channel, pan);
}

std::pair<uint8_t, uint8_t> AudioSystem::SpeakerLevels(float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float share) { return static_cast<uint8_t>(std::lround(share * 255)); };
    return {level(p > 0 ? 1 - p : 1), level(p < 0 ? 1 + p : 1)};
}

void AudioSystem::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().open) Mix_MasterVolume(MixVolume(S().master * kMixHeadroom));
}

float AudioSystem::MasterVolume() { return S().master; }

int AudioSystem::ChannelCount() { return S().open ? static_cast<int>(S().channels.size()) : 0; }

}  // namespace ht
