/*
 * Gives a graphic its screen rectangle and final color.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ht {

Rect Graphic::ScreenRect() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return rt->ScreenRect();
    return {};
}

Color Graphic::DrawColor() const {
    // Channels multiply, so alpha 0.5 with tint alpha 0.5 draws at 0.25.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace ht
