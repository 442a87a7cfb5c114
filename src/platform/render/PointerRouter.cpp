#include "platform/render/PointerRouter.h"

#include <functional>
#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/PointerHit.h"
#include "platform/ui/RectTransform.h"

namespace ht {

namespace {

struct Press {
    GameObject* object = nullptr;
    bool direct = false;  // sent straight to the object, not through a finger's hit
};
struct DirectSend {
    GameObject* object;
    int fingerId;
    bool down;
};

// Objects are kept by address only, and an address is used again only once it is found in the scene's tree:
// a press outlives its object when the object is destroyed meanwhile.
std::map<int, Press> g_pressed;           // fingers down on an object
std::map<int, GameObject*> g_lastPress;   // what each finger's last press went to, for the driver
std::vector<DirectSend> g_directs;
const Scene* g_lastScene = nullptr;

using PointerCall = void (Component::*)(const PointerEventData&);

void Deliver(GameObject& object, PointerCall call, const char* what, const PointerEventData& data) {
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.WantsPointer() || !c.isActiveAndEnabled()) continue;
        Guarded(what, object.name(), [&] { (c.*call)(data); });
    }
}

void Down(int fingerId, GameObject* target, bool direct, Vec2 position) {
    g_lastPress[fingerId] = target;
    if (!target) {
        g_pressed.erase(fingerId);
        return;
    }
    g_pressed[fingerId] = {target, direct};
    Deliver(*target, &Component::OnPointerDown, "OnPointerDown", {fingerId, position});
}

// Ends a finger's press: the pressed object hears the release, then a click if `over` (asked after the release)
// still names it.
void Up(const Scene& scene, int fingerId, Vec2 position, const std::function<GameObject*(const Press&)>& over) {
    auto it = g_pressed.find(fingerId);
    if (it == g_pressed.end()) return;
    const Press press = it->second;
    g_pressed.erase(it);
    if (!PointerHit::InScene(scene, press.object)) return;
    const PointerEventData data{fingerId, position};
    Deliver(*press.object, &Component::OnPointerUp, "OnPointerUp", data);
    if (PointerHit::InScene(scene, press.object) && over(press) == press.object)
        Deliver(*press.object, &Component::OnPointerClick, "OnPointerClick", data);
}

}  // namespace

void PointerRouter::Dispatch(Scene& scene) {
    if (&scene != g_lastScene) {
        g_pressed.clear();
        g_lastPress.clear();
        g_lastScene = &scene;
    }
    auto directs = std::move(g_directs);
    g_directs.clear();
    for (const DirectSend& d : directs) {
        if (!PointerHit::InScene(scene, d.object)) continue;
        const Vec2 at = ScreenCenter(*d.object).value_or(Vec2{});
        if (d.down)
            Down(d.fingerId, PointerHit::Receiver(d.object), true, at);
        else  // only a direct press ends in a click from a direct release
            Up(scene, d.fingerId, at, [&](const Press& p) { return p.direct ? PointerHit::Receiver(d.object) : nullptr; });
    }
    // Calls may change the touches (a focus change resets them): work on this frame's copy.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) Down(t.fingerId, HitTest(scene, t.position), false, t.position);
        if (t.phase == TouchPhase::Ended)
            Up(scene, t.fingerId, t.position, [&](const Press&) { return HitTest(scene, t.position); });
    }
}

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 layoutPosition) {
    return PointerHit::Receiver(PointerHit::Topmost(scene, layoutPosition));
}

std::optional<Vec2> PointerRouter::ScreenCenter(const GameObject& object) {
    return PointerHit::ScreenCenter(object);
}

bool PointerRouter::InView(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kLayoutWidth && p.y <= kLayoutHeight; }

GameObject* PointerRouter::PressedObject(int fingerId) {
    auto it = g_lastPress.find(fingerId);
    if (it == g_lastPress.end() || !it->second) return nullptr;
    const Scene* scene = SceneManager::GetActiveScene();
    if (!scene) scene = g_lastScene;
    return scene && PointerHit::InScene(*scene, it->second) ? it->second : nullptr;
}

void PointerRouter::SendDirect(GameObject& object, int fingerId, bool down) {
    g_directs.push_back({&object, fingerId, down});
}

void PointerRouter::Reset() {
    g_pressed.clear();
    g_lastPress.clear();
    g_directs.clear();
    g_lastScene = nullptr;
}

}  // namespace ht
