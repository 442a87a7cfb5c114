/*
 * Draws four bars around the target's current screen rectangle, and nothing without a target.
 */
#include "platform/ui/FocusFrame.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RenderContext.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ht {

void FocusFrame::Draw(RenderContext& context, const Rect&) {
    if (!target) return;
    const auto* rt = target->gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    const float t = thickness, gap = 4;
    // With thickness 6, a 200 by 50 control at (100, 100) gets an outer rectangle of 220 by 70 at
    // (90, 90).
    const Rect outer{r.x - gap - t, r.y - gap - t, r.w + 2 * (gap + t), r.h + 2 * (gap + t)};
    const Color c = DrawColor();
    context.FillRect({outer.x, outer.y, outer.w, t}, c);
    context.FillRect({outer.x, outer.y + outer.h - t, outer.w, t}, c);
    // The side bars fit between the others, so a translucent color does not overlap at the
    // corners.
    context.FillRect({outer.x, outer.y + t, t, outer.h - 2 * t}, c);
    context.FillRect({outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t}, c);
}

}  // namespace ht
