/*
 * Paints a frame back to front, so whatever is drawn later covers what came before. Draw takes its
 * sprites and canvases from DrawOrder and passes them on to DrawSprite and DrawUi, the latter
 * calling itself for each child. Nothing is kept between frames; the context's clip stack is what
 * the recursion shares, so each push needs its pop.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderContext.h"

namespace ht {

void SceneRenderer::Draw(const Scene& scene, RenderContext& context) {
    const Rect screen{0, 0, kLayoutWidth, kLayoutHeight};
    const Camera* camera = Camera::InScene(&scene);
    context.FillRect(screen, camera ? camera->backgroundColor : Color::Black());
    // Without a camera nothing shows the world; the UI still draws.
    if (camera)
        for (const SpriteRenderer* sprite : DrawOrder::WorldSprites(scene)) DrawSprite(*sprite, *camera, context);
    for (Canvas* canvas : DrawOrder::Canvases(scene)) DrawUi(canvas->gameObject(), context);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera, RenderContext& context) {
    const Rect world = renderer.WorldRect();
    // The rectangle's y is its bottom edge in the world: with y 1 and h 2 the top is at 3, and
    // that corner becomes the screen's top left.
    const Vec2 topLeft = camera.WorldToScreenPoint({world.x, world.y + world.h, 0});
    const float ppu = camera.PixelsPerUnit();
    const Rect dst{topLeft.x, topLeft.y, world.w * ppu, world.h * ppu};
    // Skips what lies wholly outside the layout; a sprite that just touches an edge still goes
    // through.
    if (dst.x > kLayoutWidth || dst.y > kLayoutHeight || dst.x + dst.w < 0 || dst.y + dst.h < 0) return;
    context.DrawSpriteFlipped(*renderer.sprite, dst, renderer.color, renderer.MirroredX(), renderer.MirroredY());
}

void SceneRenderer::DrawUi(GameObject& object, RenderContext& context) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!DrawOrder::Live(object)) return;
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || graphic->destroyed()) continue;
        Guarded("Draw", object.name(), [&] { graphic->Draw(context, graphic->ScreenRect()); });
    }
    // The clip goes on after the object's own graphics, so it cuts only the children. Without a
    // RectTransform a default Rect is still pushed, which keeps PopClip below matched.
    const auto* mask = object.GetComponent<RectMask2D>();
    if (mask) {
        auto* rect = object.GetComponent<RectTransform>();
        context.PushClip(rect ? rect->ScreenRect() : Rect{});
    }
    for (size_t i = 0; i < object.children().size(); ++i) DrawUi(*object.children()[i], context);
    if (mask) context.PopClip();
}

}  // namespace ht
