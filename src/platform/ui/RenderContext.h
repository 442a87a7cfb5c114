// What a drawable component draws onto. Coordinates are layout pixels: the 1920 x 1080 design screen, y down;
// the backend scales them to the window. The render module draws it; the ui module only describes what to draw.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"

namespace ht {

class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// The whole sprite stretched over `dst`, its colours multiplied by `color` (alpha fades it).
    virtual void DrawSprite(const Sprite& sprite, const Rect& dst, Color color) = 0;
    /// Part of the sprite (`src` in its pixels, y down) stretched over `dst`: filled gauges, sliced images.
    virtual void DrawSpriteRegion(const Sprite& sprite, const Rect& src, const Rect& dst, Color color) = 0;
    /// The whole sprite over `dst`, mirrored (world sprites with flipX or a negative scale). Contexts that
    /// cannot mirror draw it unmirrored.
    virtual void DrawSpriteFlipped(const Sprite& sprite, const Rect& dst, Color color, bool flipX, bool flipY) {
        (void)flipX, (void)flipY;
        DrawSprite(sprite, dst, color);
    }
    virtual void FillRect(const Rect& dst, Color color) = 0;
    /// Drawing is limited to the intersection of the pushed rectangles (scroll views).
    virtual void PushClip(const Rect& clip) = 0;
    virtual void PopClip() = 0;
};

}  // namespace ht
