// Draws a scene onto a render context: the camera's background, the world's sprites back to front, then each
// canvas's UI tree depth first, clipped where a RectMask2D says so.
#pragma once

namespace ht {

class Camera;
class GameObject;
class RenderContext;
class Scene;
class SpriteRenderer;

class SceneRenderer {
public:
    static void Draw(const Scene& scene, RenderContext& context);

private:
    static void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, RenderContext& context);
    static void DrawUi(GameObject& object, RenderContext& context);
};

}  // namespace ht
