/*
 * Collects raw finger, text, key, scroll and file-drop events as they arrive and publishes them
 * once a frame. The reporting methods only add to the pending side of the shared static state.
 * BeginFrame moves that into what the getters read, so their answers hold until the next
 * BeginFrame or Reset.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace ht {

void Input::FingerDown(int fingerId, Vec2 position) { queue_.push_back({RawEvent::Kind::Down, fingerId, position}); }
void Input::FingerMove(int fingerId, Vec2 position) { queue_.push_back({RawEvent::Kind::Move, fingerId, position}); }
void Input::FingerUp(int fingerId, Vec2 position) { queue_.push_back({RawEvent::Kind::Up, fingerId, position}); }
void Input::TextTyped(const std::string& utf8) { pendingText_ += utf8; }
void Input::Backspace() { ++pendingBackspaces_; }
void Input::Scroll(float notches) { pendingScroll_ += notches; }

// Each repeat of a held Backspace adds to the backspace count, while the key list gets just the
// first press.
void Input::KeyPressed(const std::string& name, bool repeat) {
    if (name == "Backspace") Backspace();
    if (!repeat) pendingKeys_.push_back(name);
}

void Input::FileDropped(const std::string& path) { pendingDropped_.push_back(path); }

bool Input::GetKeyDown(const std::string& name) { return std::find(keys_.begin(), keys_.end(), name) != keys_.end(); }

void Input::BeginFrame() {
    // Last frame's ended fingers leave; the rest stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<int> changed;  // fingers that already began or ended this frame
    std::vector<RawEvent> later;
    for (const RawEvent& e : queue_) {
        // Once a finger has begun or ended, its remaining events wait for the next frame, in
        // order, while other fingers go on. Down, move and up of finger 0 between two frames give
        // Began now; next frame the move and the up are applied together and give Ended.
        const bool deferred = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
        if (deferred) {
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        switch (e.kind) {
            case RawEvent::Kind::Down:
                if (it != touches_.end()) break;  // already down: a second down says nothing new
                touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                changed.push_back(e.fingerId);
                break;
            case RawEvent::Kind::Move:
                if (it == touches_.end()) break;
                // Several moves add up: from x 100 to 104 and then 110, the delta is 4 + 6 = 10.
                it->deltaPosition = it->deltaPosition + (e.position - it->position);
                it->position = e.position;
                if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
                break;
            case RawEvent::Kind::Up:
                if (it == touches_.end()) break;
                it->deltaPosition = it->deltaPosition + (e.position - it->position);
                it->position = e.position;
                // The touch stays listed for this frame. The next BeginFrame erases it before
                // reading the queue, so a deferred down of the same finger starts afresh.
                it->phase = TouchPhase::Ended;
                changed.push_back(e.fingerId);
                break;
        }
    }
    queue_ = std::move(later);
    text_ = std::move(pendingText_);
    pendingText_.clear();
    backspaces_ = pendingBackspaces_;
    pendingBackspaces_ = 0;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    dropped_ = std::move(pendingDropped_);
    pendingDropped_.clear();
}

// Fingers vanish without an Ended phase; moves and ups of one still held are ignored until its
// next down.
void Input::Reset() {
    queue_.clear();
    touches_.clear();
    text_.clear();
    pendingText_.clear();
    backspaces_ = pendingBackspaces_ = 0;
    scroll_ = pendingScroll_ = 0;
    keys_.clear();
    pendingKeys_.clear();
    dropped_.clear();
    pendingDropped_.clear();
}

}  // namespace ht
