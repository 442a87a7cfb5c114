#include "platform/render/Letterbox.h"

#include "platform/ui/RectTransform.h"

namespace ht {

Letterbox ComputeLetterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const float sx = width / kLayoutWidth, sy = height / kLayoutHeight;
    // The side that limits the scale is filled exactly, with no sliver of a bar from rounding.
    if (sx <= sy) {
        const float h = kLayoutHeight * sx;
        return {sx, {0, (height - h) / 2, static_cast<float>(width), h}};
    }
    const float w = kLayoutWidth * sy;
    return {sy, {(width - w) / 2, 0, w, static_cast<float>(height)}};
}

Vec2 Letterbox::ToLayout(Vec2 window) const {
    if (scale <= 0) return {kLayoutWidth / 2, kLayoutHeight / 2};
    return {(window.x - viewport.x) / scale, (window.y - viewport.y) / scale};
}

Rect Letterbox::ToWindow(const Rect& r) const {
    return {viewport.x + r.x * scale, viewport.y + r.y * scale, r.w * scale, r.h * scale};
}

}  // namespace ht
