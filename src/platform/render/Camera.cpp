/*
 * Converts between layout pixels and world units around the camera object's position, and finds or
 * creates a scene's camera. Both conversions share PixelsPerUnit, which keeps them inverse to each
 * other on the z = 0 plane.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/DrawOrder.h"
#include "platform/ui/RectTransform.h"

namespace ht {

float Camera::PixelsPerUnit() const {
    // The fallback of 100 avoids dividing by zero or flipping the view.
    return orthographicSize > 0 ? kLayoutHeight / (2 * orthographicSize) : 100.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
    const Vec3 c = gameObject().position();
    const float ppu = PixelsPerUnit();
    // Layout y runs down and world y up, hence the minus: with the camera at the origin and 100
    // pixels a unit, (1060, 440) becomes (1, 1).
    return {c.x + (p.x - kLayoutWidth / 2) / ppu, c.y - (p.y - kLayoutHeight / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec3 c = gameObject().position();
    const float ppu = PixelsPerUnit();
    return {kLayoutWidth / 2 + (w.x - c.x) * ppu, kLayoutHeight / 2 - (w.y - c.y) * ppu};
}

Camera* Camera::main() { return InScene(SceneManager::GetActiveScene()); }

Camera* Camera::InScene(const Scene* scene) {
    if (!scene) return nullptr;
    if (GameObject* named = scene->Find("MainCamera"))
        if (auto* camera = named->GetComponent<Camera>(); camera && camera->isActiveAndEnabled()) return camera;
    Camera* first = nullptr;
    DrawOrder::ForEachLiveObject(*scene, [&](GameObject& object) {
        if (!first) first = object.GetComponent<Camera>();
    });
    return first;
}

Camera& Camera::CreateMain(Scene& scene) {
    GameObject& object = scene.CreateRoot("MainCamera");
    object.transform.localPosition = {0, 0, -10};
    return object.AddComponent<Camera>();
}

}  // namespace ht
