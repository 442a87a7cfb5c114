/*
 * Builds the intent step by step through the current AndroidBridge. Action, type and both extras
 * are set before createChooser is given the intent, and the activity starts the chooser, not the
 * intent itself. The constants' values come from the Intent class.
 */
#include "platform/os/ShareIntent.h"

#include "platform/os/AndroidBridge.h"

namespace ht {

void ShareTextIntent(const std::string& subject, const std::string& text, const std::string& chooserTitle) {
    constexpr const char* kIntent = "android.content.Intent";
    AndroidBridge& android = AndroidBridge::Current();
    const JavaObject intent = android.New(kIntent);
    android.Call(intent, "setAction", {android.GetStatic(kIntent, "ACTION_SEND")});
    android.Call(intent, "setType", {std::string("text/plain")});
    android.Call(intent, "putExtra", {android.GetStatic(kIntent, "EXTRA_SUBJECT"), subject});
    android.Call(intent, "putExtra", {android.GetStatic(kIntent, "EXTRA_TEXT"), text});
    const JavaValue chooser = android.CallStatic(kIntent, "createChooser", {intent, chooserTitle});
    android.Call(android.CurrentActivity(), "startActivity", {chooser});
}

}  // namespace ht
