// The services' fresh user data folder and trace, plus a headless engine whose frames deliver the game services'
// answers, and the analytics sink and game-services provider back at their start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/ServicesFixture.h"

namespace ht::test {

/// The traced lines of this type, without their time, frame and type.
inline std::vector<Json> TracedLines(const std::vector<Json>& traced, const std::string& type) {
    std::vector<Json> lines;
    for (Json line : traced) {
        if (line["type"] != type) continue;
        line.erase("t");
        line.erase("frame");
        line.erase("type");
        lines.push_back(line);
    }
    return lines;
}

class SdkFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Time::Reset();
        Input::Reset();
        SceneManager::Reset();
        GameServiceSdk::Reset();
        AnalyticsSink::Reset();
        SceneManager::Register("Empty", [](Scene&) {});
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
        engine->AddFrameHook(GameServiceSdk::Tick);
    }
    void TearDown() override {
        SceneManager::Reset();
        PointerRouter::Reset();
        Input::Reset();
        engine.reset();
        GameServiceSdk::Reset();
        AnalyticsSink::Reset();
        ServicesFixture::TearDown();
    }

    void Step() { engine->Step(1.0f / 60, false); }
    std::vector<Json> Lines(const std::string& type) const { return TracedLines(traced, type); }
    std::vector<std::string> Warnings() const { return LogLines("warning"); }

    std::unique_ptr<Engine> engine;
};

}  // namespace ht::test
