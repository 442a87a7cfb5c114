/*
 * Composes the result text, hands it to the system's share function and reports the share once the
 * game has focus. ShareText turns away a second tap while isProcessing_ is set, which lasts from
 * just before the sharing until the wait for focus ends.
 */
#include "menus/Share.h"

#include "menus/OutsideAddresses.h"
#include "platform/engine/Engine.h"
#include "platform/os/ShareIntent.h"
#include "progress/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide {

void Share::Awake() {
    // The focus the app has now counts as its first focus report.
    const ht::Engine* engine = ht::Engine::Current();
    // Without an engine the app counts as focused, so the wait in ShareRoutine does not hang on a
    // focus report.
    isFocus = engine ? engine->focused() : true;
}

std::string Share::ResultText(int night, int hour, int min) {
    std::string first;
    if (night == 8)
        first = "My result in Endless Nightmare is " + std::to_string(hour) + ":" + std::to_string(min);
    else
        first = "I've completed " + std::to_string(night) + " night at Hollowtide 2!";
    return first + "\nCan you beat it?\n" + OutsideAddresses::StoreWebAddress();
}

void Share::ShareText() {
    if (isProcessing_) return;
    StartRoutine(ShareRoutine());
}

ht::TimedRoutine Share::ShareRoutine() {
    // Without a clock the time is 0:0; only the text for night 8 uses it.
    const auto [hour, min] = clock ? clock() : std::pair{0, 0};
    const std::string text = ResultText(Parameters::CurrentNight, hour, min);
    isProcessing_ = true;
    ht::ShareTextIntent("Hollowtide 2", text, "Share your high score");
    co_await ht::WaitUntil([this] { return isFocus; });
    isProcessing_ = false;
    Analytics::Share(Parameters::CurrentNight);
}

}  // namespace hollowtide
