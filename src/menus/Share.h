// Shares the player's result as text through the phone's share sheet (on a desktop, the clipboard): the night just
// completed, or the time lasted in the Endless Nightmare. Reported once the game has the focus back.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace hollowtide {

class Share : public ht::Component {
public:
    /// The hour and minute of the night's clock, for the Endless Nightmare's result; the night's scene sets it.
    std::function<std::pair<int, int>()> clock;

    /// Bound to the share button: starts a share unless one is in progress.
    void ShareText();
    /// "I've completed 3 night at Hollowtide 2!" or "My result in Endless Nightmare is 2:5" (night code 8), then
    /// "Can you beat it?" and the game's store page, a line each.
    static std::string ResultText(int night, int hour, int min);

    bool isProcessing() const { return isProcessing_; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override { isFocus = hasFocus; }

private:
    ht::TimedRoutine ShareRoutine();

    bool isFocus = false;
    bool isProcessing_ = false;
};

}  // namespace hollowtide
