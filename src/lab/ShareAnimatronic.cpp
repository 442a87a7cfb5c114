/*
 * Passes a localized text to the platform's share call, then holds a busy flag until the focus
 * flag is true. Awake seeds the focus flag and OnApplicationFocus keeps it current, so the waiting
 * coroutine depends on both.
 */
#include "lab/ShareAnimatronic.h"

#include "lab/LabStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/os/ShareIntent.h"
#include "progress/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide {

void ShareAnimatronic::Awake() {
    // The focus the app has now counts as its first focus report.
    const ht::Engine* engine = ht::Engine::Current();
    isFocus = engine ? engine->focused() : true;
}

std::string ShareAnimatronic::ShareText(const std::string& name, const std::string& link) {
    return ht::StringTables::Format(LabText("share_animatronic_text"), {name, link});
}

void ShareAnimatronic::Share(const std::string& name, const std::string& link) {
    if (isProcessing_) return;
    std::string text = ShareText(name, link);
    ht::Log::Info("Share: %s", text.c_str());
    StartRoutine(ShareRoutine(std::move(text), ChooserTitle));
}

// The coroutine owns copies of both strings, since it can run on after Share has returned.
ht::TimedRoutine ShareAnimatronic::ShareRoutine(std::string text, std::string chooserTitle) {
    ht::Log::Info("Sharing: %s", text.c_str());
    isProcessing_ = true;
    ht::ShareTextIntent("Hollowtide 2", text, chooserTitle);
    // Where sharing takes no focus away, the flag is still true and the wait needs no focus report
    // to end.
    co_await ht::WaitUntil([this] { return isFocus; });
    isProcessing_ = false;
    Analytics::Share(Parameters::CurrentNight);
}

}  // namespace hollowtide
