/*
 * Hands the message to the Java toast class, setting the activity before asking for the toast. On
 * platforms other than Android the same calls run, and an in-game notice shows the text as well.
 */
#include "lab/Toast.h"

#include "platform/os/AndroidBridge.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Notice.h"

namespace hollowtide {

namespace {
constexpr float kToastSeconds = 2.5f;  // a short system toast lasts about this long
}

void Toast::ShowToast(const std::string& msg) {
    ht::AndroidBridge& android = ht::AndroidBridge::Current();
    const ht::JavaObject activity = android.CurrentActivity();
    android.New(ToastClass);
    android.CallStatic(ToastClass, "setActivity", {activity});
    android.CallStatic(ToastClass, "showToast", {msg});
    if (ht::DeviceInfo::PlatformName() != "Android") ht::Notice::Show(msg, kToastSeconds, "Toast");
}

}  // namespace hollowtide
