// Scenes for the render tests: UI boxes placed by their top-left corner in layout pixels, world sprites and
// colliders, a component that logs its pointer calls, and a frame that runs input and the pointer router.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PointerRouter.h"
#include "platform/ui/RenderContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ht::test {

/// A UI element that fills its rectangle with its colour.
class Box : public Graphic {
public:
    void Draw(RenderContext& context, const Rect& rect) override { context.FillRect(rect, color); }
};

/// A UI element that shows a sprite over its rectangle.
class SpriteBox : public Graphic {
public:
    explicit SpriteBox(SpritePtr s) : sprite(std::move(s)) {}
    void Draw(RenderContext& context, const Rect& rect) override { context.DrawSprite(*sprite, rect, color); }
    SpritePtr sprite;
};

/// Takes pointer calls and writes them into a log as "name:Down", "name:Up", "name:Click".
class Tappable : public Component {
public:
    Tappable(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override { Write("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Write("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Write("Click", e); }
    PointerEventData last;

private:
    void Write(const char* what, const PointerEventData& e) {
        last = e;
        log_.push_back(name_ + ":" + what);
    }
    std::vector<std::string>& log_;
    std::string name_;
};

/// A stretched canvas root.
inline GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0) {
    GameObject& object = scene.CreateRoot(name);
    object.AddComponent<RectTransform>().Stretch();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

/// A child placed by its top-left corner and size in layout pixels (y down), relative to a full-screen parent.
inline GameObject& MakeUi(GameObject& parent, const std::string& name, Rect r) {
    GameObject& object = parent.AddChild(name);
    object.AddComponent<RectTransform>().Place({0, 1}, {0, 1}, {r.x, -r.y}, {r.w, r.h});
    return object;
}

inline GameObject& MakeBox(GameObject& parent, const std::string& name, Rect r, Color color = Color::White()) {
    GameObject& object = MakeUi(parent, name, r);
    object.AddComponent<Box>().color = color;
    return object;
}

/// A world object with a sprite of w x h pixels (100 a unit) at a world position.
inline GameObject& MakeSprite(Scene& scene, const std::string& name, Vec2 at, int w, int h, Color color,
                              int sortingOrder = 0) {
    GameObject& object = scene.CreateRoot(name);
    object.transform.localPosition = {at.x, at.y, 0};
    object.AddComponent<SpriteRenderer>(Sprite::Solid(w, h, color), sortingOrder);
    return object;
}

class PointerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        PointerRouter::Reset();
        scene = std::make_unique<Scene>("Pointer");
    }
    void TearDown() override {
        PointerRouter::Reset();
        scene.reset();
        Input::Reset();
    }
    /// The parts of the engine's frame that pointers need: input, pointer calls, then deferred destroys.
    void Frame() {
        Input::BeginFrame();
        PointerRouter::Dispatch(*scene);
        scene->ProcessDestroys();
    }
    void Tap(Vec2 at, int finger = 0) {
        Input::FingerDown(finger, at);
        Frame();
        Input::FingerUp(finger, at);
        Frame();
    }
    GameObject* Hit(Vec2 at) { return PointerRouter::HitTest(*scene, at); }

    std::unique_ptr<Scene> scene;
    std::vector<std::string> log;
};

}  // namespace ht::test
