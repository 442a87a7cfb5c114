// How the 1920 x 1080 layout sits in a window of another shape: scaled as large as fits, centred, with black
// bars on the two sides that are left over.
#pragma once

#include "platform/core/Math.h"

namespace ht {

struct Letterbox {
    /// Window pixels per layout pixel (0 for a window with no area).
    float scale = 0;
    /// Where the layout lies in the window, in window pixels.
    Rect viewport;

    /// A window position (pixels, y down) in layout pixels; outside the viewport gives points off the layout.
    Vec2 ToLayout(Vec2 window) const;
    /// A layout rectangle in window pixels.
    Rect ToWindow(const Rect& layout) const;
};

/// The letterbox for a window (or drawable) of this many pixels.
Letterbox ComputeLetterbox(int width, int height);

}  // namespace ht
