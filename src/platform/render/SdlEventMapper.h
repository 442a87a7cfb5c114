// Turns SDL's events into the engine's: the left mouse button is finger 0, each real touch a finger of its own
// (1 and up), positions in layout pixels through the letterbox; text, keys and the wheel go to Input; the
// fullscreen keys are kept from the game; a file dropped on the window goes to Input; window-level events are
// reported.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include <SDL.h>

#include "platform/render/Backend.h"
#include "platform/render/Letterbox.h"

namespace ht {

class SdlEventMapper {
public:
    /// The window's size in the coordinates its mouse events use.
    void SetWindowSize(int width, int height);
    /// Called for F11 and Alt+Enter.
    std::function<void()> onToggleFullscreen;

    void Handle(const SDL_Event& event, BackendEvents& events);

    /// Fingers currently down, the mouse included.
    int fingersDown() const { return static_cast<int>(touches_.size()) + (mouseDown_ ? 1 : 0); }

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleTouch(const SDL_TouchFingerEvent& touch);
    void HandleWindow(const SDL_WindowEvent& window, BackendEvents& events);
    int FreeTouchId() const;
    Vec2 FromWindow(float x, float y) const { return letterbox_.ToLayout({x, y}); }

    int width_ = 1920, height_ = 1080;
    Letterbox letterbox_ = ComputeLetterbox(1920, 1080);
    bool mouseDown_ = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> touches_;  // SDL's finger -> ours
};

}  // namespace ht
