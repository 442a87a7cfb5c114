// The order in which a scene's things are drawn, which is also the order pointer hits look through (backwards):
// world sprites by sorting order then hierarchy, then UI canvases by sorting order then hierarchy.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace ht {

class Canvas;
class GameObject;
class Scene;
class SpriteRenderer;

class DrawOrder {
public:
    /// Every object active in the hierarchy and not being destroyed, depth first in hierarchy order.
    static void ForEachLiveObject(const Scene& scene, const std::function<void(GameObject&)>& visit);
    /// Whether this object, and so far as the walk is concerned its subtree, takes part (active, not destroyed).
    static bool Live(const GameObject& object);
    /// The live sprite renderers that have a sprite, back to front.
    static std::vector<SpriteRenderer*> WorldSprites(const Scene& scene);
    /// The live canvases that are not inside another canvas (a nested one draws with its parent), back to front.
    static std::vector<Canvas*> Canvases(const Scene& scene);
};

/// The overlap of two rectangles; an empty one (zero width or height) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
/// Like Rect::Contains, but an empty rectangle contains nothing (a clip that hides everything).
bool ClipContains(const Rect& clip, Vec2 point);

}  // namespace ht
