// A short message over the screen that goes by itself ("Copied to the clipboard"), in the active scene.
#pragma once

#include <string>

namespace ht {

class Notice {
public:
    /// Shows `text` at the foot of the screen for `seconds` of real time; a newer notice replaces it.
    static void Show(const std::string& text, float seconds = 2.5f);
};

}  // namespace ht
