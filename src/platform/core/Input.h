// Fingers on the screen. The mouse acts as finger 0; real touch events are fingers too. The backend (or the
// automation driver) reports raw events; at the start of each frame they become that frame's list of touches.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ht {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // layout pixels, 1920 x 1080, y down
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Raw events, in the order they happened.
    static void FingerDown(int fingerId, Vec2 position);
    static void FingerMove(int fingerId, Vec2 position);
    static void FingerUp(int fingerId, Vec2 position);
    /// Typed text (UTF-8) for the focused input field, and editing keys.
    static void TextTyped(const std::string& utf8);
    static void Backspace();
    /// Mouse wheel or two-finger scroll, in notches (positive away from the player: content moves down).
    static void Scroll(float notches);
    /// A key went down, by the keyboard's name for it ("Escape", "Return", "A"). A held key's repeats are not new
    /// presses, except that Backspace goes on deleting as it repeats.
    static void KeyPressed(const std::string& name, bool repeat = false);
    /// A file dropped on the window (its path, as the desktop hands it over).
    static void FileDropped(const std::string& path);

    /// Turns the events since the last frame into this frame's touches. A finger changes phase at most once a
    /// frame: a press and a release between two frames are a Began now and an Ended next frame.
    static void BeginFrame();

    static const std::vector<Touch>& touches() { return touches_; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(index); }
    /// The text typed and backspaces pressed since the last frame.
    static const std::string& inputString() { return text_; }
    static int backspaces() { return backspaces_; }
    /// The wheel notches since the last frame.
    static float scrollDelta() { return scroll_; }
    /// Whether the key went down since the last frame.
    static bool GetKeyDown(const std::string& name);
    /// The files dropped on the window since the last frame, in the order they came.
    static const std::vector<std::string>& droppedFiles() { return dropped_; }

    /// Forgets every finger and event (scene tests, focus loss).
    static void Reset();

private:
    struct RawEvent {
        enum class Kind { Down, Move, Up } kind;
        int fingerId;
        Vec2 position;
    };
    static inline std::vector<RawEvent> queue_;
    static inline std::vector<Touch> touches_;
    static inline std::string text_, pendingText_;
    static inline int backspaces_ = 0, pendingBackspaces_ = 0;
    static inline float scroll_ = 0, pendingScroll_ = 0;
    static inline std::vector<std::string> keys_, pendingKeys_;
    static inline std::vector<std::string> dropped_, pendingDropped_;
};

}  // namespace ht
