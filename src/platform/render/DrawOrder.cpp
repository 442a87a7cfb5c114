/*
 * Walks a scene's live objects depth first and builds the back-to-front lists of sprites and
 * canvases from that walk. The lists are gathered in hierarchy order and then sorted by sorting
 * order, so the walk order decides between equals. The rectangle helpers at the end serve
 * clipping.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace ht {

namespace {
void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
    // Live looks at the object's own flags only; stopping here is what keeps the children of an
    // inactive parent out.
    if (!DrawOrder::Live(object)) return;
    visit(object);
    // A visitor may add children; an index walk stays valid.
    for (size_t i = 0; i < object.children().size(); ++i) Visit(*object.children()[i], visit);
}
}  // namespace

bool DrawOrder::Live(const GameObject& object) { return object.activeSelf() && !object.destroyPending(); }

void DrawOrder::ForEachLiveObject(const Scene& scene, const std::function<void(GameObject&)>& visit) {
    for (size_t i = 0; i < scene.roots().size(); ++i) Visit(*scene.roots()[i], visit);
}

std::vector<SpriteRenderer*> DrawOrder::WorldSprites(const Scene& scene) {
    std::vector<SpriteRenderer*> sprites;
    ForEachLiveObject(scene, [&](GameObject& object) {
        for (auto& c : object.components())
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && !r->destroyed() && r->sprite) sprites.push_back(r);
    });
    // The sort must be stable: A, B, C with orders 1, 0, 1 become B, A, C, with A still behind C.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    return sprites;
}

std::vector<Canvas*> DrawOrder::Canvases(const Scene& scene) {
    std::vector<Canvas*> canvases;
    ForEachLiveObject(scene, [&](GameObject& object) {
        auto* canvas = object.GetComponent<Canvas>();
        if (!canvas) return;
        // The search starts at the parent so that the object's own canvas isn't taken for an
        // enclosing one.
        const GameObject* parent = object.parent();
        if (parent && parent->GetComponentInParent<Canvas>()) return;
        canvases.push_back(canvas);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; the clamp turns that -10 into an empty
    // width.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipContains(const Rect& clip, Vec2 point) { return clip.w > 0 && clip.h > 0 && clip.Contains(point); }

}  // namespace ht
