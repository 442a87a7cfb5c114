// A rectangle in the world that fingers can hit. With a zero `size` it covers its object's sprite as drawn.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class BoxCollider2D : public Component {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 s, Vec2 o = {}) : size(s), offset(o) {}

    /// Width and height in world units at scale 1 (the object's lossy scale applies); zero: the sprite's size.
    Vec2 size;
    /// The centre's distance from the object's position (or from the sprite's centre when sized by it).
    Vec2 offset;

    /// The rectangle in the world (y up, `x`, `y` its lower-left corner).
    Rect Bounds() const;
    /// Whether a world point lies inside; a collider of no area is never hit.
    bool OverlapPoint(Vec2 world) const;
};

}  // namespace ht
