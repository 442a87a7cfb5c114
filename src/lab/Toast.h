// A short message the lab shows the player ("Select Image"). On a phone it is the system's own toast, through
// our toast plugin; elsewhere a note at the foot of the game's screen that fades, the object "Toast" with its
// "Text". Headless runs trace the plugin's calls as a phone would receive them.
#pragma once

#include <string>

namespace hollowtide {

class Toast {
public:
    static inline const std::string ToastClass = "com.vormel.android_toast.ToastShower";

    static void ShowToast(const std::string& msg);
};

}  // namespace hollowtide
