// The sound output shared by every AudioSource: SDL2_mixer in a window, nothing (but the trace) when headless.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/assets/AudioClip.h"

namespace ht {

class AudioSystem {
public:
    /// Opens the audio device; false (and sound stays silent) when there is none. Headless never opens one.
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    /// Pauses every sound while the app is in the background.
    static void SetPaused(bool paused);
    static bool IsPaused();
    /// An output device came or went: reopen on the current default so that sound carries on.
    static void OnDevicesChanged();

    /// One sound playing on a mixer channel. The token tells it apart from a later sound on the same channel, so
    /// that stopping an old voice never cuts a newer one.
    struct Voice {
        int channel = -1;
        uint64_t token = 0;
        explicit operator bool() const { return channel >= 0; }
    };
    /// Starts a clip on a free channel (more channels are allocated when all are busy), placed by `pan` from -1
    /// (left) to 1 (right). A long clip played once (AudioClip::Streams) is read from its file as it plays, in
    /// front, on the one stream while that is free. An empty voice when no device is open or the clip has no
    /// samples.
    static Voice Play(const AudioClipPtr& clip, bool loop, float volume, float pan = 0);
    static void Stop(Voice voice);
    static void Pause(Voice voice);
    static void Resume(Voice voice);
    static void SetVolume(Voice voice, float volume);
    static void SetPan(Voice voice, float pan);
    /// The loudness of the left and right speakers (0 to 255 each) for a pan: the side the sound comes from
    /// keeps it all, the other fades, so a sound in front is as loud as before.
    static std::pair<uint8_t, uint8_t> SpeakerLevels(float pan);

    /// The player's volume over every sound, 0 to 1 (1 at start); kept across a device reopen.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    /// Whether a streamed clip is sounding now (not ended, paused or stopped).
    static bool IsStreaming();
    /// Channels allocated so far (0 while closed).
    static int ChannelCount();
};

}  // namespace ht
