// The orthographic camera that shows the world: its object's position is the centre of the screen, and
// `orthographicSize` world units lie between that centre and the top edge of the 1920 x 1080 layout.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class Scene;

class Camera : public Component {
public:
    /// Half the view's height in world units: 5.4 shows 10.8 units over 1080 layout pixels, 100 pixels a unit.
    float orthographicSize = 5.4f;
    /// What the view shows where no sprite covers it.
    Color backgroundColor = Color::Black();

    /// Layout pixels (y down) to the world; the point lies on the z = 0 plane the sprites live in.
    Vec3 ScreenToWorldPoint(Vec2 layoutPosition) const;
    /// World to layout pixels (y down); z is ignored, as an orthographic view does.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// Layout pixels per world unit.
    float PixelsPerUnit() const;

    /// The camera of the active scene, or null.
    static Camera* main();
    /// The camera that shows this scene: the one on "MainCamera" if that object has an active one, else the first
    /// active camera, depth first.
    static Camera* InScene(const Scene* scene);
    /// A "MainCamera" root object at (0, 0, -10) with a camera, as scene builders make it.
    static Camera& CreateMain(Scene& scene);
};

}  // namespace ht
