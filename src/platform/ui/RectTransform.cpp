/*
 * Stores a rectangle as two anchors plus two corner offsets, and derives position and size from
 * them through the pivot. The setters rewrite the offsets; ScreenRect resolves them against the
 * parent chain.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace ht {

void RectTransform::Stretch() { SetAnchors({0, 0}, {1, 1}); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max, Vec2 offMin, Vec2 offMax) {
    anchorMin = min;
    anchorMax = max;
    offsetMin = offMin;
    offsetMax = offMax;
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    // Position (0, 150), size (900, 90) and a centred pivot give offsets (-450, 105) and (450,
    // 195).
    offsetMin = {position.x - size.x * pivot.x, position.y - size.y * pivot.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    // The pivot's place between the two corner offsets, measured from the anchors' pivot-weighted point.
    const Vec2 size = sizeDelta();
    return {offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Both corners move by the same shift, which keeps the size.
    const Vec2 shift = position - anchoredPosition();
    offsetMin = offsetMin + shift;
    offsetMax = offsetMax + shift;
}

void RectTransform::SetSizeDelta(Vec2 size) {
    // Read before the offsets change, since it is computed from them; the pivot then stays put
    // while the rectangle grows around it.
    const Vec2 at = anchoredPosition();
    offsetMin = {at.x - size.x * pivot.x, at.y - size.y * pivot.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
}

Rect RectTransform::LocalRect(const Rect& parent) const {
    const float x0 = parent.x + parent.w * anchorMin.x + offsetMin.x;
    const float y0 = parent.y + parent.h * anchorMin.y + offsetMin.y;
    const float x1 = parent.x + parent.w * anchorMax.x + offsetMax.x;
    const float y1 = parent.y + parent.h * anchorMax.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const {
    // Work in y-up layout space from the screen's lower-left corner, then flip once.
    Rect parentRect{0, 0, kLayoutWidth, kLayoutHeight};
    const GameObject* parent = gameObject().parent();
    if (parent)
        if (auto* p = parent->GetComponent<RectTransform>()) {
            const Rect r = p->ScreenRect();
            // The parent's answer is y down, so it is flipped back to y up for LocalRect: y 100
            // with height 200 becomes 1080 - 300 = 780.
            parentRect = {r.x, kLayoutHeight - (r.y + r.h), r.w, r.h};
        }
    const Rect up = LocalRect(parentRect);
    return {up.x, kLayoutHeight - (up.y + up.h), up.w, up.h};
}

}  // namespace ht
