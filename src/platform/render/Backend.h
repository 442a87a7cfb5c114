// What the engine needs of a platform backend: the OS's events, drawing a frame, a clock. `sdl` opens a window;
// `headless` has none and steps a fixed clock, but can still draw off-screen for a screenshot.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ht {

class Scene;

struct BackendEvents {
    bool quit = false;                 // the player closed the window
    std::optional<bool> focusChanged;  // the app went to the background (false) or came back (true)
    std::optional<bool> visibilityChanged;  // the window was minimised or hidden (false) or shown again (true)
    bool audioDevicesChanged = false;  // a sound output device came or went: the engine tells the audio system
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool headless() const = 0;
    /// Moves the OS's events since the last call into Input and reports window-level ones.
    virtual BackendEvents PumpEvents() = 0;
    /// Draws the scene (or a blank screen without one) and shows it.
    virtual void Render(Scene* scene) = 0;
    /// Writes the last drawn frame as a PNG (headless draws one first). False with a log line on failure.
    virtual bool SaveScreenshot(Scene* scene, const std::string& path) = 0;
    /// The window fills the screen (a window of its own otherwise); headless has no window and keeps the wish.
    virtual void SetFullscreen(bool fullscreen) { fullscreenWish_ = fullscreen; }
    virtual bool IsFullscreen() const { return fullscreenWish_; }
    /// A monotonic clock in seconds.
    virtual double Now() = 0;
    /// Sleeps up to that long, waking early when the OS has an event for the app.
    virtual void WaitForEvents(double /*seconds*/) {}
    /// How long the last Render slept to keep to the frame rate: the frame's own work is its time less this.
    virtual double LastPaceSeconds() const { return 0; }

private:
    bool fullscreenWish_ = false;
};

/// The SDL2 window backend; null (and a log line) when no window can be opened.
std::unique_ptr<Backend> MakeSdlBackend(bool fullscreen);
/// The backend with no window.
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace ht
