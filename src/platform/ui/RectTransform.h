// The rectangle of a UI object, laid out inside its parent's rectangle. As on the usual UI canvases, anchors are
// fractions of the parent with (0, 0) its lower-left corner and (1, 1) its upper-right one; the offsets move the
// lower-left and upper-right corners from the anchors, in layout pixels with y up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    /// The point that anchoredPosition places, as a fraction of the rectangle from its lower-left corner.
    Vec2 pivot{0.5f, 0.5f};

    /// Stretch over the whole parent.
    void Stretch();
    /// Fixed size around an anchor point: `anchor` in the parent, `pivot` in the rectangle.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
    /// Anchor rectangle plus corner offsets.
    void SetAnchors(Vec2 min, Vec2 max, Vec2 offMin = {0, 0}, Vec2 offMax = {0, 0});

    /// The pivot's distance from the point the anchors give it (y up).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Size beyond the anchor rectangle's: the full size when both anchors are one point.
    Vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(Vec2 size);

    /// The rectangle in layout pixels of the 1920 x 1080 screen, y down, following the parents up to the canvas
    /// (an object without a RectTransform parent fills the screen).
    Rect ScreenRect() const;
    /// The rectangle in the parent's space, y up from the parent's lower-left corner.
    Rect LocalRect(const Rect& parentRect) const;
};

/// The layout screen every canvas fills.
inline constexpr float kLayoutWidth = 1920;
inline constexpr float kLayoutHeight = 1080;

}  // namespace ht
