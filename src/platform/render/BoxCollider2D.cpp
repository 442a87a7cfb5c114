/*
 * Works out a collider's world rectangle from its own size or, failing that, its sprite, and tests
 * points against it.
 */
#include "platform/render/BoxCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace ht {

Rect BoxCollider2D::Bounds() const {
    const Vec3 scale = gameObject().lossyScale();
    const Vec2 shift{offset.x * scale.x, offset.y * scale.y};
    if (size.x == 0 && size.y == 0) {
        const auto* renderer = gameObject().GetComponent<SpriteRenderer>();
        if (!renderer || !renderer->sprite) {
            const Vec3 p = gameObject().position();
            return {p.x + shift.x, p.y + shift.y, 0, 0};
        }
        const Rect r = renderer->WorldRect();
        return {r.x + shift.x, r.y + shift.y, r.w, r.h};
    }
    const Vec3 p = gameObject().position();
    // A mirrored object has a negative scale: size 2 at scale -3 must give width 6, not -6, while
    // the offset keeps its sign and mirrors too.
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {p.x + shift.x - w / 2, p.y + shift.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Rect b = Bounds();
    return b.w > 0 && b.h > 0 && b.Contains(world);
}

}  // namespace ht
