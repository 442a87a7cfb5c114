// Draws a sprite in the world at its object's position: the sprite's pivot on the position, scaled by the
// object's lossy scale, tinted by `color`. Higher `sortingOrder` draws later (on top).
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s, int order = 0) : sprite(std::move(s)), sortingOrder(order) {}

    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    /// Mirrors the sprite left to right about the object's position.
    bool flipX = false;

    /// The drawn sprite's rectangle in the world (y up, `x`, `y` its lower-left corner); empty without a sprite.
    Rect WorldRect() const;
    /// Whether the picture shows mirrored, counting flipX and negative scales.
    bool MirroredX() const;
    bool MirroredY() const;
};

}  // namespace ht
