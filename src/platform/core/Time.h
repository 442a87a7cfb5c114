// Game time. Only the engine's frame loop writes these; game code reads them.
#pragma once

namespace ht {

class Time {
public:
    /// Seconds of game time in this frame: the unscaled frame time times `timeScale`.
    static inline float deltaTime = 0;
    /// Seconds of real (or, headless, stepped) time in this frame, whatever `timeScale` says.
    static inline float unscaledDeltaTime = 0;
    /// 1 runs the game at normal pace; 0 freezes every scaled wait (pause).
    static inline float timeScale = 1;
    /// Scaled game seconds since the engine started.
    static inline double time = 0;
    /// Unscaled seconds since the engine started; stands still while the app is in the background.
    static inline double unscaledTime = 0;
    /// Seconds since start as the platform counts them (the trace clock); never stands still.
    static inline double realtimeSinceStartup = 0;
    /// Number of the frame being run, from 0.
    static inline long frameCount = 0;

    /// Puts every clock back to zero (engine start, tests).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
    }
};

}  // namespace ht
