// A short message over the screen that fades and goes by itself ("Copied to the clipboard"), in the active scene.
#pragma once

#include <string>

namespace ht {

class Notice {
public:
    /// Shows `text` at the foot of the screen for `seconds` of real time, fading out over the last half second; a
    /// newer notice of the same name replaces it. The object is a root named `name` with the children "Box" (the
    /// backdrop) and "Text".
    /// A notice shown just before a scene change goes on in the next scene for the rest of its time.
    static void Show(const std::string& text, float seconds = 2.5f, const std::string& name = "Notice");
    /// Forgets the notices showing (a fresh start, tests).
    static void Forget();
};

}  // namespace ht
