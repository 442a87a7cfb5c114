#include "menus/Share.h"

#include "menus/OutsideAddresses.h"
#include "progress/Parameters.h"
#include "platform/engine/Engine.h"
#include "platform/os/AndroidBridge.h"
#include "services/Analytics.h"

namespace hollowtide {

namespace {

constexpr const char* kIntent = "android.content.Intent";

// The share sheet of the phone: a text intent in a chooser, started from the game's activity.
void SendIntent(const std::string& text) {
    ht::AndroidBridge& android = ht::AndroidBridge::Current();
    const ht::JavaObject intent = android.New(kIntent);
    android.Call(intent, "setAction", {android.GetStatic(kIntent, "ACTION_SEND")});
    android.Call(intent, "setType", {std::string("text/plain")});
    android.Call(intent, "putExtra", {android.GetStatic(kIntent, "EXTRA_SUBJECT"), std::string("Hollowtide 2")});
    android.Call(intent, "putExtra", {android.GetStatic(kIntent, "EXTRA_TEXT"), text});
    const ht::JavaValue chooser = android.CallStatic(kIntent, "createChooser", {intent, std::string("Share your high score")});
    android.Call(android.CurrentActivity(), "startActivity", {chooser});
}

}  // namespace

void Share::Awake() {
    // The focus the app has now counts as its first focus report.
    const ht::Engine* engine = ht::Engine::Current();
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
    const auto [hour, min] = clock ? clock() : std::pair{0, 0};
    const std::string text = ResultText(Parameters::CurrentNight, hour, min);
    isProcessing_ = true;
    SendIntent(text);
    co_await ht::WaitUntil([this] { return isFocus; });
    isProcessing_ = false;
    Analytics::Share(Parameters::CurrentNight);
}

}  // namespace hollowtide
