// Turns this frame's touches into pointer calls on scene objects: UI elements first (the topmost wins and blocks
// what lies under it), then 2D colliders in the world (the topmost wins). A press goes to the nearest object under
// the finger, or above it in the hierarchy, whose component WantsPointer(); its release goes to the same object,
// and is a click when the finger is still over it.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/PointerHit.h"

namespace ht {

class GameObject;
class Scene;

class PointerRouter {
public:
    /// Runs once a frame, after Input::BeginFrame.
    static void Dispatch(Scene& scene);
    /// The object a finger at this layout position would press, or null.
    static GameObject* HitTest(Scene& scene, Vec2 layoutPosition);
    /// The centre of an object on the screen in layout pixels (UI rectangle, collider or sprite), if it has one.
    static std::optional<Vec2> ScreenCenter(const GameObject& object);
    /// Whether a layout point lies inside the 1920 x 1080 view.
    static bool InView(Vec2 layoutPosition);
    /// Where a finger can touch the object now, or why it cannot (see PointerHit::Reach).
    static FingerReach Reach(const GameObject& object);
    /// The object the last press of this finger went to (null if none), for the automation driver's trace.
    static GameObject* PressedObject(int fingerId);
    /// Ends every press on the scene's objects as a lift of its finger would, without a click (the app lost focus).
    static void LiftAll(Scene& scene);
    /// Forgets pressed objects (scene change).
    static void Reset();
};

}  // namespace ht
