/*
 * Turns menu key presses into focus moves, presses and slider steps. Each Update first drops a
 * focus that is no longer valid, then handles at most one action, and finally brings the frame in
 * line with the result. Arrows and Tab choose from a list of reachable controls gathered anew from
 * the scene, limited to the topmost MenuLayer when there is one. The focus, the frame and the
 * scene they belong to live in one shared State, which does not own them.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ht {

namespace {

struct State {
    // Used only for comparison, to notice that Update was given another scene.
    const Scene* scene = nullptr;
    Selectable* focused = nullptr;
    FocusFrame* frame = nullptr;
};
State g;

// An object counts as below itself, so a control on the layer's own object is included.
bool Below(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

MenuLayer* TopLayer(const Scene& scene) {
    MenuLayer* top = nullptr;
    // On equal depth the layer later in the component list wins.
    for (Component* c : scene.components())
        if (auto* layer = dynamic_cast<MenuLayer*>(c); layer && layer->isActiveAndEnabled())
            if (!top || layer->depth >= top->depth) top = layer;
    return top;
}

// Requires a RectTransform. Candidates checks for one before calling this, and the focus is only
// ever taken from that list.
Vec2 CenterOf(const Selectable& s) { return s.gameObject().GetComponent<RectTransform>()->ScreenRect().Center(); }

// The controls a key can reach: pressable, shown, on the screen, and inside the topmost layer.
std::vector<Selectable*> Candidates(const Scene& scene, const MenuLayer* top) {
    std::vector<Selectable*> found;
    for (Component* c : scene.components()) {
        auto* s = dynamic_cast<Selectable*>(c);
        if (!s || !s->IsInteractable() || !s->gameObject().GetComponent<RectTransform>()) continue;
        if (top && !Below(s->gameObject(), top->gameObject())) continue;
        const Vec2 p = CenterOf(*s);
        if (p.x < 0 || p.y < 0 || p.x > kLayoutWidth || p.y > kLayoutHeight) continue;
        found.push_back(s);
    }
    // Reading order: rows from the top (a few pixels of slack), then left to right.
    std::stable_sort(found.begin(), found.end(), [](Selectable* a, Selectable* b) {
        const Vec2 pa = CenterOf(*a), pb = CenterOf(*b);
        if (std::fabs(pa.y - pb.y) > 8) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return found;
}

// The nearest control in the arrow's direction, counting the distance across the direction double.
Selectable* Nearest(const std::vector<Selectable*>& candidates, Selectable& from, Vec2 direction) {
    // The direction is a unit vector along one axis, so the dot product gives the distance along
    // it and the cross product the distance to the side. Going right, a control 100 along and 30
    // across scores 160 and loses to one 150 straight ahead. Controls behind or level with the
    // current one are skipped, and on a tie the earlier in reading order stays.
    const Vec2 at = CenterOf(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : candidates) {
        if (s == &from) continue;
        const Vec2 d = CenterOf(*s) - at;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    return best;
}

// The next control in reading order, round to the first after the last.
Selectable* Step(const std::vector<Selectable*>& candidates, Selectable* from, int by) {
    if (candidates.empty()) return nullptr;
    auto it = std::find(candidates.begin(), candidates.end(), from);
    // With no focus yet, or one outside the list, stepping enters at the near end.
    if (it == candidates.end()) return by > 0 ? candidates.front() : candidates.back();
    const int n = static_cast<int>(candidates.size());
    const int index = static_cast<int>(it - candidates.begin());
    // Adding n before the second remainder keeps the index from going negative: of three controls,
    // one step back from 0 gives -1, then 2, and one step on from 2 gives 0.
    return candidates[static_cast<size_t>(((index + by) % n + n) % n)];
}

bool Down(const char* name) { return Input::GetKeyDown(name); }
// A phone's back button is Escape too.
bool BackDown() { return Down("Escape") || Down("AC Back"); }
bool EnterDown() { return Down("Return") || Down("Keypad Enter"); }
bool AnyMenuKeyDown() {
    return BackDown() || EnterDown() || Down("Tab") || Down("Up") || Down("Down") || Down("Left") || Down("Right");
}

// The pointer is looked up by address among the scene's components before it is used, because the
// control may have been destroyed since the last frame.
bool StillThere(const Scene& scene, const Selectable* s) {
    if (!s) return false;
    const auto& all = scene.components();
    return std::find(all.begin(), all.end(), s) != all.end() && s->IsInteractable();
}

void ShowFrame(Scene& scene) {
    // The frame is made the first time something gets the focus, so a scene played without the
    // keyboard never has one.
    if (!g.frame && g.focused) {
        GameObject& root = scene.CreateRoot("FocusFrame");
        root.AddComponent<RectTransform>().Stretch();
        root.AddComponent<Canvas>().sortingOrder = 1000;
        g.frame = &root.AddComponent<FocusFrame>();
        g.frame->color = {1, 0.85f, 0.35f, 1};
        // The frame's object is stretched over its whole parent area, so it must not catch pointer
        // hits meant for the controls beneath.
        g.frame->raycastTarget = false;
    }
    if (!g.frame) return;
    g.frame->target = g.focused;
    // Calls SetActive only when the state really differs, not on every frame.
    if (g.frame->gameObject().activeSelf() != (g.focused != nullptr)) g.frame->gameObject().SetActive(g.focused);
}

// Enter does nothing on a control that is neither a button nor a toggle, such as a slider.
void Press(Selectable& s) {
    if (auto* button = dynamic_cast<Button*>(&s)) button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(&s)) toggle->SetIsOn(!toggle->isOn());
}

void Nudge(Slider& slider, int sign) {
    // A range of 0 to 1 moves by 0.05 for each press, while a whole-number slider moves by 1.
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 20;
    slider.SetValue(slider.value() + sign * step);
}

}  // namespace

Selectable* FocusNavigator::focused() { return g.focused; }

void FocusNavigator::Reset() { g = State{}; }

void FocusNavigator::Update(Scene& scene) {
    // The old frame belongs to the old scene, so it is forgotten together with the focus.
    if (g.scene != &scene) g = State{&scene, nullptr, nullptr};
    if (!StillThere(scene, g.focused)) g.focused = nullptr;
    if (Input::touchCount() > 0) g.focused = nullptr;  // the player went back to the mouse or a finger

    // A screen or panel that came up over the focused control takes the focus away with it.
    MenuLayer* top = TopLayer(scene);
    // Without an active layer the focus may be anywhere in the scene.
    if (g.focused && top && !Below(g.focused->gameObject(), top->gameObject())) g.focused = nullptr;
    if (AnyMenuKeyDown()) {
        if (BackDown()) {
            // Escape goes back, where there is a way back; it never puts the focus anywhere.
            g.focused = nullptr;
            if (top) top->onBack.Raise();
        } else if (EnterDown()) {
            if (g.focused) Press(*g.focused);
        } else {
            const auto candidates = Candidates(scene, top);
            auto* slider = dynamic_cast<Slider*>(g.focused);
            const bool left = Down("Left"), right = Down("Right");
            // Tested before the other moves, so Left and Right change a focused slider and do not
            // leave it. Up, Down and Tab do.
            if (slider && (left || right)) {
                Nudge(*slider, right ? 1 : -1);
            } else if (Down("Tab")) {
                g.focused = Step(candidates, g.focused, 1);
            } else if (!g.focused) {
                // The first arrow press only shows the focus, on the first control in reading
                // order, whichever arrow it was.
                g.focused = candidates.empty() ? nullptr : candidates.front();
            } else {
                // Screen y grows downward, so Up is negative.
                const Vec2 direction = Down("Up")     ? Vec2{0, -1}
                                       : Down("Down") ? Vec2{0, 1}
                                       : left         ? Vec2{-1, 0}
                                                      : Vec2{1, 0};
                // With nothing in that direction the focus stays where it is, as arrows do not
                // wrap round.
                if (Selectable* next = Nearest(candidates, *g.focused, direction)) g.focused = next;
            }
        }
    }
    ShowFrame(scene);
}

}  // namespace ht
