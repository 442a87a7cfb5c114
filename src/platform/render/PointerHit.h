// What lies under a point of the screen: the topmost UI element that takes hits (UI covers the world), else the
// topmost 2D collider in the world; and which object up the hierarchy a press on it goes to.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace ht {

class GameObject;
class Scene;

/// Where a finger can touch an object: a point of it on screen that the hit test gives to it, or why there is none.
struct FingerReach {
    std::optional<Vec2> point;  // layout pixels
    std::string missed;         // "inactive", "no collider", "off screen", "covered by PATH"; empty when reached
};

class PointerHit {
public:
    /// The object hit at a layout point, whether or not anything on it takes pointer calls; null for nothing.
    static GameObject* Topmost(const Scene& scene, Vec2 layoutPosition);
    /// The UI element hit there, canvases looked through from the top; null when no element takes the point.
    static GameObject* TopmostUi(const Scene& scene, Vec2 layoutPosition);
    /// The collider hit there under the scene's camera: highest sorting order of the object's sprite, then latest
    /// in the hierarchy.
    static GameObject* TopmostWorld(const Scene& scene, Vec2 layoutPosition);
    /// The object itself or its nearest ancestor with an active component that WantsPointer(); null if none.
    static GameObject* Receiver(GameObject* hit);
    /// Whether the object is still one of the scene's, and not being destroyed.
    static bool InScene(const Scene& scene, const GameObject* object);
    /// The centre of an object on the screen: its UI rectangle, else its collider, else its sprite.
    static std::optional<Vec2> ScreenCenter(const GameObject& object);
    /// A point inside the view where the topmost hit is the object or one of its children: the centre of its
    /// visible, unobstructed part when it has one, else the first such point on a grid over its hit shapes
    /// (UI elements that take hits, 2D colliders).
    static FingerReach Reach(const Scene& scene, const GameObject& object);
};

}  // namespace ht
