#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace ht {

bool SpriteRenderer::MirroredX() const { return flipX != (gameObject().lossyScale().x < 0); }

bool SpriteRenderer::MirroredY() const { return gameObject().lossyScale().y < 0; }

Rect SpriteRenderer::WorldRect() const {
    if (!sprite) return {};
    const Vec3 position = gameObject().position();
    const Vec3 scale = gameObject().lossyScale();
    const Vec2 size = sprite->worldSize();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    // A mirrored sprite turns about its pivot, so the pivot's share of the size moves to the other side.
    const float px = MirroredX() ? 1 - sprite->pivot.x : sprite->pivot.x;
    const float py = MirroredY() ? 1 - sprite->pivot.y : sprite->pivot.y;
    return {position.x - px * w, position.y - py * h, w, h};
}

}  // namespace ht
