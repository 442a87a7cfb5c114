// A scene stepped frame by frame without a backend, with the engine's phase order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace ht::test {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Random::InitState(1);
        scene = std::make_unique<Scene>("Test");
    }
    void TearDown() override { scene.reset(); }

    /// One frame: the phases of the engine's frame that belong to a scene.
    void Frame(float dt = 1.0f / 60) {
        ++Time::frameCount;
        Time::unscaledDeltaTime = dt;
        Time::deltaTime = dt * Time::timeScale;
        Time::time += Time::deltaTime;
        Time::unscaledTime += dt;
        scene->RunStarts();
        scene->RunUpdates();
        scene->RunRoutines();
        scene->RunEndOfFrame();
        scene->ProcessDestroys();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    std::unique_ptr<Scene> scene;
    std::vector<std::string> log;
};

/// Writes every lifecycle call into a shared log as "name:Call".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { log_.push_back(name_ + ":Awake"); }
    void OnEnable() override { log_.push_back(name_ + ":OnEnable"); }
    void Start() override { log_.push_back(name_ + ":Start"); }
    void Update() override { log_.push_back(name_ + ":Update"); }
    void OnDisable() override { log_.push_back(name_ + ":OnDisable"); }
    void OnDestroy() override { log_.push_back(name_ + ":OnDestroy"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

/// A component with nothing of its own, to host routines.
class Host : public Component {};

}  // namespace ht::test
