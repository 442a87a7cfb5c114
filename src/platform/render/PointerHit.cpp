#include "platform/render/PointerHit.h"

#include <climits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ht {

namespace {

// Looks through an object's subtree from the last drawn thing back; `clip` is what its masked ancestors leave.
GameObject* HitUi(GameObject& object, Vec2 p, const std::optional<Rect>& clip) {
    if (!DrawOrder::Live(object)) return nullptr;
    std::optional<Rect> childClip = clip;
    if (object.GetComponent<RectMask2D>()) {
        auto* rt = object.GetComponent<RectTransform>();
        const Rect r = rt ? rt->ScreenRect() : Rect{};
        childClip = clip ? Intersect(*clip, r) : r;
    }
    const bool childrenMayHit = !childClip || ClipContains(*childClip, p);
    if (childrenMayHit)
        for (size_t i = object.children().size(); i-- > 0;)
            if (GameObject* hit = HitUi(*object.children()[i], p, childClip)) return hit;
    if (clip && !ClipContains(*clip, p)) return nullptr;
    const auto& components = object.components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic && !graphic->destroyed() && graphic->raycastTarget && graphic->ScreenRect().Contains(p))
            return &object;
    }
    return nullptr;
}

int SortingOrderOf(const GameObject& object) {
    int order = INT_MIN;
    for (auto& c : object.components())
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && !r->destroyed()) order = std::max(order, r->sortingOrder);
    return order == INT_MIN ? 0 : order;
}

bool Contains(const GameObject& root, const GameObject* target) {
    if (&root == target) return true;
    for (auto& child : root.children())
        if (Contains(*child, target)) return true;
    return false;
}

}  // namespace

GameObject* PointerHit::TopmostUi(const Scene& scene, Vec2 p) {
    const auto canvases = DrawOrder::Canvases(scene);
    for (size_t i = canvases.size(); i-- > 0;)
        if (GameObject* hit = HitUi(canvases[i]->gameObject(), p, std::nullopt)) return hit;
    return nullptr;
}

GameObject* PointerHit::TopmostWorld(const Scene& scene, Vec2 p) {
    const Camera* camera = Camera::InScene(&scene);
    if (!camera) return nullptr;
    const Vec3 w = camera->ScreenToWorldPoint(p);
    GameObject* best = nullptr;
    int bestOrder = 0;
    DrawOrder::ForEachLiveObject(scene, [&](GameObject& object) {
        bool hit = false;
        for (auto& c : object.components())
            if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && !box->destroyed())
                hit = hit || box->OverlapPoint({w.x, w.y});
        if (!hit) return;
        // Later in the hierarchy wins a tie, as it draws later.
        const int order = SortingOrderOf(object);
        if (!best || order >= bestOrder) {
            best = &object;
            bestOrder = order;
        }
    });
    return best;
}

GameObject* PointerHit::Topmost(const Scene& scene, Vec2 p) {
    if (GameObject* ui = TopmostUi(scene, p)) return ui;
    return TopmostWorld(scene, p);
}

GameObject* PointerHit::Receiver(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->WantsPointer() && c->isActiveAndEnabled()) return o;
    return nullptr;
}

bool PointerHit::InScene(const Scene& scene, const GameObject* object) {
    if (!object) return false;
    for (auto& root : scene.roots())
        if (Contains(*root, object)) return !object->destroyPending();
    return false;
}

std::optional<Vec2> PointerHit::ScreenCenter(const GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->ScreenRect().Center();
    const Camera* camera = Camera::InScene(object.scene());
    if (!camera) return std::nullopt;
    if (auto* box = object.GetComponent<BoxCollider2D>()) {
        const Vec2 c = box->Bounds().Center();
        return camera->WorldToScreenPoint({c.x, c.y, 0});
    }
    if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->sprite) {
        const Vec2 c = sprite->WorldRect().Center();
        return camera->WorldToScreenPoint({c.x, c.y, 0});
    }
    return std::nullopt;
}

}  // namespace ht
