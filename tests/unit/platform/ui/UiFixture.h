// A live scene with a full-screen canvas, stepped frame by frame with the engine's phase order, fingers fed
// through Input, and the warning lines caught from the trace.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ht::test {

/// A child of `parent` placed at a screen rectangle given y down, as the player sees it (anchored at the parent's
/// upper-left corner).
inline GameObject& PlaceAt(GameObject& parent, const std::string& name, Rect screen) {
    GameObject& o = parent.AddChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    const Rect p = parent.GetComponent<RectTransform>()->ScreenRect();
    // Offsets count y up.
    rt.SetAnchors({0, 1}, {0, 1}, {screen.x - p.x, -(screen.y - p.y) - screen.h},
                  {screen.x - p.x + screen.w, -(screen.y - p.y)});
    return o;
}

inline void ExpectRect(const Rect& expected, const Rect& got) {
    EXPECT_FLOAT_EQ(expected.x, got.x);
    EXPECT_FLOAT_EQ(expected.y, got.y);
    EXPECT_FLOAT_EQ(expected.w, got.w);
    EXPECT_FLOAT_EQ(expected.h, got.h);
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) {
            if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line["message"]);
        });
        scene = std::make_unique<Scene>("Test");
        canvas = &scene->CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>().Stretch();
    }
    void TearDown() override {
        scene.reset();
        Input::Reset();
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
    }

    /// A child of `parent` (the canvas by default) at a screen rectangle.
    GameObject& Element(const std::string& name, Rect screen, GameObject* parent = nullptr) {
        return PlaceAt(parent ? *parent : *canvas, name, screen);
    }

    void GoLive() { scene->GoLive(); }

    /// One frame: input, `pointerCalls` where the router would make its calls, then the scene's phases.
    void Frame(const std::function<void()>& pointerCalls = {}, float dt = 1.0f / 60) {
        ++Time::frameCount;
        Time::unscaledDeltaTime = dt;
        Time::deltaTime = dt * Time::timeScale;
        Time::time += Time::deltaTime;
        Time::unscaledTime += dt;
        Input::BeginFrame();
        if (pointerCalls) pointerCalls();
        scene->RunStarts();
        scene->RunUpdates();
        scene->RunRoutines();
        scene->RunEndOfFrame();
        scene->ProcessDestroys();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    static PointerEventData At(Vec2 position, int finger = 0) { return {finger, position}; }

    std::unique_ptr<Scene> scene;
    GameObject* canvas = nullptr;
    std::vector<std::string> warnings;
};

}  // namespace ht::test
