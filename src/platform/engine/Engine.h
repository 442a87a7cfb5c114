// The frame loop. One frame runs, in this order:
//   frame hooks (network polling) -> input -> pointer calls -> keyboard focus and Escape -> Start for new
//   components -> Update
//   -> routines whose wait is over -> end-of-frame resumptions -> deferred destroys (then the same for the objects
//   kept across loads) -> a requested scene load
//   -> render.
// While the app is in the background its time does not advance; the window loop then draws a few frames a
// second, and none while the window is minimised or hidden.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Backend.h"

namespace ht {

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, or null.
    static Engine* Current() { return current_; }

    /// Forgets what a run left in the engine's shared state, as a fresh start finds it: time, input, pointers,
    /// the scenes and their registry, the preferences (closed), analytics, game services, assets, string tables,
    /// and the random numbers seeded with 1. For tests and benchmarks, between runs.
    static void ResetSharedState();

    Backend& backend() { return *backend_; }

    /// Runs one frame of `unscaledDelta` seconds. `render` false skips drawing (headless runs that take no picture).
    /// The clocks add up in double precision, so that 1/60 s steps stay exact over a whole night.
    void Step(double unscaledDelta, bool render = true);
    /// The window loop: frames at the display's pace until the player quits. Returns the exit code.
    int RunInteractive();
    /// Ends RunInteractive after the current frame.
    void Quit() { quitRequested_ = true; }

    bool focused() const { return focused_; }
    /// Whether the window can be seen (not minimised or hidden); a headless run always can.
    bool visible() const { return visible_; }
    /// The shortest frame of the window loop: none while focused, a quarter of a second in the background.
    static double MinFrameSeconds(bool focused) { return focused ? 0.0 : 0.25; }
    /// The app comes back (true) or goes to the background (false): components hear it, time and sound stop.
    void SetFocus(bool hasFocus);

    /// Work that runs at the start of every frame (the HTTP client's polling, for example).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    /// Raised when the app loses focus or quits: the moment to save (a phone may kill the app without a quit).
    static inline std::vector<std::function<void()>> onSuspend;

private:
    std::unique_ptr<Backend> backend_;
    std::vector<std::function<void()>> frameHooks_;
    bool focused_ = true;
    bool visible_ = true;
    bool quitRequested_ = false;
    static inline Engine* current_ = nullptr;
};

}  // namespace ht
