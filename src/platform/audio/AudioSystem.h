// NOTE to engineers working in parallel now: read /work/main/CONTRIBUTING.md first (own build dir, commit only your paths, no spec mentions, deadline 07:25 UTC).
// The sound output shared by every AudioSource: SDL2_mixer in a window, nothing (but the trace) when headless.
#pragma once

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
};

}  // namespace ht
