/*
 * Finds what lies under a layout point and whether a finger could reach a given object. Topmost
 * asks the UI canvases first and the world's colliders second, and Receiver then climbs from the
 * hit to the object that takes the press. Reach works the other way round: it gathers an object's
 * hit rectangles, cuts them to the screen and probes points in them through Topmost, so its answer
 * agrees with real presses.
 */
#include "platform/render/PointerHit.h"

#include <algorithm>
#include <climits>
#include <vector>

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
        // A mask narrows the clip for the children only; the object's own graphics are tested
        // further down against the clip it inherited.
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
    // INT_MIN marks an object with no sprite renderer, which then ranks as order 0; otherwise the
    // highest order counts.
    int order = INT_MIN;
    for (auto& c : object.components())
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && !r->destroyed()) order = std::max(order, r->sortingOrder);
    return order == INT_MIN ? 0 : order;
}

bool Contains(const GameObject& root, const GameObject* target) {
    // The target is only compared by address, never read, so a pointer to an object that no longer
    // exists can still be looked up.
    if (&root == target) return true;
    for (auto& child : root.children())
        if (Contains(*child, target)) return true;
    return false;
}

bool InSubtree(const GameObject& root, const GameObject* o) {
    // This climbs from the object, so unlike Contains it needs one that still exists; null is in
    // no subtree.
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// A point is the object's when the hit there lands on it (or on a part of it that takes no presses of its own),
// so that the press goes where a press on the object would.
bool Touches(const Scene& scene, const GameObject& object, Vec2 p) {
    GameObject* hit = PointerHit::Topmost(scene, p);
    GameObject* self = const_cast<GameObject*>(&object);
    // A child with a pointer handler of its own has a different receiver and fails the test. Where
    // nothing listens on either side both receivers are null, and the hit still counts.
    return InSubtree(object, hit) && PointerHit::Receiver(hit) == PointerHit::Receiver(self);
}

// The screen rectangles of what can be hit in an object's subtree: UI elements that take hits, 2D colliders.
void HitShapes(const GameObject& object, const Camera* camera, std::vector<Rect>& out) {
    if (!DrawOrder::Live(object)) return;
    for (auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->raycastTarget) {
            out.push_back(graphic->ScreenRect());
        } else if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && camera) {
            const Rect b = box->Bounds();
            if (b.w <= 0 || b.h <= 0) continue;
            const Vec2 a = camera->WorldToScreenPoint({b.x, b.y, 0});
            const Vec2 z = camera->WorldToScreenPoint({b.x + b.w, b.y + b.h, 0});
            // The y axis flips, so the lower-left corner has the larger screen y: a box from y 0
            // to 2, at 100 pixels a unit with the camera at 0, maps to 540 and 340, giving top 340
            // and height 200.
            out.push_back({std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)});
        }
    }
    for (auto& child : object.children()) HitShapes(*child, camera, out);
}

std::optional<Rect> InView(Rect r) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.w, static_cast<float>(kLayoutWidth));
    const float y1 = std::min(r.y + r.h, static_cast<float>(kLayoutHeight));
    // A rectangle that merely touches the screen's edge has no visible area and is dropped.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

FingerReach PointerHit::Reach(const Scene& scene, const GameObject& object) {
    // The ancestors are checked here because HitShapes tests activity only from this object
    // downwards.
    if (!object.activeInHierarchy() || object.destroyPending()) return {std::nullopt, "inactive"};
    std::vector<Rect> shapes;
    HitShapes(object, Camera::InScene(&scene), shapes);
    if (shapes.empty()) return {std::nullopt, "no collider"};
    std::vector<Rect> visible;
    for (const Rect& r : shapes)
        if (auto v = InView(r)) visible.push_back(*v);
    if (visible.empty()) return {std::nullopt, "off screen"};
    // The centre of each visible part first, then a grid over it, a little in from its edges.
    constexpr int kGrid = 9;
    for (const Rect& r : visible) {
        if (Touches(scene, object, r.Center())) return {r.Center(), ""};
        // The points sit mid-cell, from 0.5/9 to 8.5/9 of each side. With the centre that is up to
        // 82 full hit tests for each rectangle, so a covered object costs the most.
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                const Vec2 p{r.x + r.w * (i + 0.5f) / kGrid, r.y + r.h * (j + 0.5f) / kGrid};
                if (Touches(scene, object, p)) return {p, ""};
            }
    }
    const GameObject* cover = Topmost(scene, visible.front().Center());
    if (!cover) return {std::nullopt, "off screen"};  // clipped away by a scrolled list
    return {std::nullopt, "covered by " + cover->Path()};
}

GameObject* PointerHit::TopmostUi(const Scene& scene, Vec2 p) {
    const auto canvases = DrawOrder::Canvases(scene);
    // Canvases come back to front, so the last is tried first. No mask applies yet, hence the
    // empty clip.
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
        // Without the test for null, a first hit with a negative order would lose to the initial
        // 0.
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
    // The nearest listener wins: a hit on a plain label inside a button goes to the button. A null
    // hit gives null.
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
    // A RectTransform already gives layout pixels and needs no camera; colliders and sprites do,
    // and the collider is preferred because it is what gets hit.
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
