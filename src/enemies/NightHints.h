// The first nights teach: on night 1 and on the first night each enemy comes, a short line on screen the first
// time what he does matters (the new Bert at the door, Bob closer on the wall, Eduard at the generator, ...). Each
// hint is shown once ever (remembered in "HintsSeen") and none at all when the player switched them off ("Hints",
// 1 by default). It only watches and shows: it draws no random number and waits for nothing, so a night runs the
// same with or without it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Text;
}  // namespace ht

namespace hollowtide {

class NightHints : public ht::Component {
public:
    static constexpr const char* kEnabledKey = "Hints";
    static constexpr const char* kSeenKey = "HintsSeen";
    /// Game seconds a hint stays up (the pause holds it with the clock).
    static constexpr float kShownSeconds = 7;

    // Set by the scene.
    ht::GameObject* panel = nullptr;  // shown while a hint is up
    ht::Text* words = nullptr;

    static bool Enabled();
    static void Enabled(bool on);
    /// Whether the hint of that name ("newBertDoor") was shown before.
    static bool Seen(const std::string& hint);

    /// The hint up now ("" when none).
    const std::string& shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    void Notice(const std::string& hint);
    void ShowNext();

    std::vector<std::string> waiting_;
    std::string shown_;
    float left_ = 0;
    bool on_ = false;
};

}  // namespace hollowtide
