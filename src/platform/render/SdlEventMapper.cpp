/*
 * Sorts SDL events one at a time: pointer, key, text, wheel and drop events go straight to Input,
 * while quit, focus, visibility and audio device changes are noted in the caller's BackendEvents.
 * Since one BackendEvents can collect many events, the last focus or visibility change wins. Mouse
 * and touch positions both pass through the letterbox, so SetWindowSize has to be current before
 * they are handled. The mouse flag and the touch map remember which fingers are down, and moves or
 * releases without a known press are dropped.
 */
#include "platform/render/SdlEventMapper.h"

#include "platform/core/Input.h"

namespace ht {

void SdlEventMapper::Handle(const SDL_Event& e, BackendEvents& events) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The value is the new state, not whether something changed: false means focus is
            // gone, true that it is back.
            events.focusChanged = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.focusChanged = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window, events);
            break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
            // Only playback devices count; a microphone coming or going is ignored.
            if (!e.adevice.iscapture) events.audioDevicesChanged = true;
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            Input::TextTyped(e.text.text);
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = e.wheel.preciseY;
            // A flipped wheel reports its direction reversed, so -1.5 notches become 1.5 here.
            Input::Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as their own events; SDL's copies of them as mouse clicks would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Motion and release are passed on only while this is set, so hovering never moves
            // finger 0.
            mouseDown_ = true;
            Input::FingerDown(0, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Input::FingerMove(0, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            Input::FingerUp(0, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_DROPFILE:
            // A file dragged from the desktop onto the window; SDL hands over the path for us to free.
            if (e.drop.file) {
                Input::FileDropped(e.drop.file);
                // The path is gone after this, so a pointer to it must not be kept past the call
                // above.
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            SDL_free(e.drop.file);  // dragged text is not taken, but it is ours to free
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(e.tfinger);
            break;
        default:
            break;
    }
}

void SdlEventMapper::SetWindowSize(int width, int height) {
    // The size is kept beside the letterbox because touches arrive as fractions: 0.25 across a
    // window 1280 wide is 320 before the letterbox is applied.
    width_ = width;
    height_ = height;
    letterbox_ = ComputeLetterbox(width, height);
}

// Gives the lowest id from 1 up that no touch holds: with 1 and 3 taken it returns 2. 0 is left to
// the mouse.
int SdlEventMapper::FreeTouchId() const {
    for (int id = 1;; ++id) {
        bool used = false;
        for (auto& [sdlFinger, ours] : touches_) used |= ours == id;
        if (!used) return id;
    }
}

void SdlEventMapper::HandleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
        // Repeats of a held key are swallowed without toggling, or the window would flip back and
        // forth.
        if (!key.repeat && onToggleFullscreen) onToggleFullscreen();
        return;
    }
    Input::KeyPressed(SDL_GetKeyName(sym), key.repeat != 0);
}

void SdlEventMapper::HandleTouch(const SDL_TouchFingerEvent& t) {
    // Touch coordinates are fractions of the window.
    const Vec2 at = FromWindow(t.x * static_cast<float>(width_), t.y * static_cast<float>(height_));
    // A finger is known by its device and its id together, so equal ids on two touch devices stay
    // apart.
    const auto key = std::make_pair(t.touchId, t.fingerId);
    auto it = touches_.find(key);
    if (t.type == SDL_FINGERDOWN) {
        // A second press of a finger already down is ignored; a new id would overwrite the old
        // one, which would then never be lifted.
        if (it != touches_.end()) return;
        const int id = FreeTouchId();
        touches_[key] = id;
        Input::FingerDown(id, at);
        return;
    }
    if (it == touches_.end()) return;
    if (t.type == SDL_FINGERMOTION) {
        Input::FingerMove(it->second, at);
    } else {
        Input::FingerUp(it->second, at);
        // Frees the id for the next touch; the entry must go last, as the release above still
        // reads its id.
        touches_.erase(it);
    }
}

void SdlEventMapper::HandleWindow(const SDL_WindowEvent& w, BackendEvents& events) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The engine lifts every finger; a release that follows is for a finger it no longer knows and is
            // dropped there.
            events.focusChanged = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focusChanged = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            events.visibilityChanged = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            events.visibilityChanged = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Applied at once, so pointer events later in the same queue are mapped with the new
            // size.
            SetWindowSize(w.data1, w.data2);
            break;
        default:
            break;
    }
}

}  // namespace ht
