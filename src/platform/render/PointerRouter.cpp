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


// Objects are kept by address only, and an address is used again only once it is found in the scene's tree:
// a press outlives its object when the object is destroyed meanwhile.
std::map<int, GameObject*> g_pressed;     // fingers down on an object
std::map<int, GameObject*> g_lastPress;   // what each finger's last press went to, for the driver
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

void Down(int fingerId, GameObject* target, Vec2 position) {
    g_lastPress[fingerId] = target;
    if (!target) {
        g_pressed.erase(fingerId);
        return;
    }
    g_pressed[fingerId] = target;
    Deliver(*target, &Component::OnPointerDown, "OnPointerDown", {fingerId, position});
}

// Ends a finger's press: the pressed object hears the release, then a click if `over` (asked after the release)
// still names it.
void Up(const Scene& scene, int fingerId, Vec2 position, const std::function<GameObject*()>& over) {
    auto it = g_pressed.find(fingerId);
    if (it == g_pressed.end()) return;
    GameObject* pressed = it->second;
    g_pressed.erase(it);
    if (!PointerHit::InScene(scene, pressed)) return;
    const PointerEventData data{fingerId, position};
    Deliver(*pressed, &Component::OnPointerUp, "OnPointerUp", data);
    if (PointerHit::InScene(scene, pressed) && over() == pressed)
        Deliver(*pressed, &Component::OnPointerClick, "OnPointerClick", data);
}

}  // namespace

void PointerRouter::Dispatch(Scene& scene) {
    if (&scene != g_lastScene) {
        g_pressed.clear();
        g_lastPress.clear();
        g_lastScene = &scene;
    }
    // Calls may change the touches (a focus change resets them): work on this frame's copy.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) Down(t.fingerId, HitTest(scene, t.position), t.position);
        if (t.phase == TouchPhase::Ended) Up(scene, t.fingerId, t.position, [&] { return HitTest(scene, t.position); });
    }
}

GameObject* PointerRouter::HitTest(Scene& scene, Vec2 layoutPosition) {
    return PointerHit::Receiver(PointerHit::Topmost(scene, layoutPosition));
}

std::optional<Vec2> PointerRouter::ScreenCenter(const GameObject& object) {
    return PointerHit::ScreenCenter(object);
}

void PointerRouter::LiftAll(Scene& scene) {
    std::vector<int> fingers;
    for (auto& [finger, object] : g_pressed) fingers.push_back(finger);
    for (int finger : fingers) {
        if (&scene == g_lastScene) Up(scene, finger, {}, [] { return nullptr; });
        g_lastPress.erase(finger);
    }
    g_pressed.clear();
}

FingerReach PointerRouter::Reach(const GameObject& object) {
    const Scene* scene = object.scene();
    if (!scene) return {std::nullopt, "inactive"};
    return PointerHit::Reach(*scene, object);
}

bool PointerRouter::InView(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kLayoutWidth && p.y <= kLayoutHeight; }

GameObject* PointerRouter::PressedObject(int fingerId) {
    auto it = g_lastPress.find(fingerId);
    if (it == g_lastPress.end() || !it->second) return nullptr;
    const Scene* scene = SceneManager::GetActiveScene();
    if (!scene) scene = g_lastScene;
    return scene && PointerHit::InScene(*scene, it->second) ? it->second : nullptr;
}

void PointerRouter::Reset() {
    g_pressed.clear();
    g_lastPress.clear();
    g_lastScene = nullptr;
}

}  // namespace ht
