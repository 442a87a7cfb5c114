// A fresh user data folder, a headless engine whose frames deliver the game services' answers, and the trace.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/DurableFile.h"
#include "platform/services/UserData.h"
#include "support/TestSupport.h"

namespace ht::test {

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Input::Reset();
        SceneManager::Reset();
        UserData::SetRoot(dir.path());
        GameServiceSdk::Reset();
        AnalyticsSink::Reset();
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) { traced.push_back(line); });
        SceneManager::Register("Empty", [](Scene&) {});
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
        engine->AddFrameHook(GameServiceSdk::Tick);
    }
    void TearDown() override {
        SceneManager::Reset();
        PointerRouter::Reset();
        Input::Reset();
        engine.reset();
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
        GameServiceSdk::Reset();
        AnalyticsSink::Reset();
        UserData::Reset();
    }

    void Step() { engine->Step(1.0f / 60, false); }

    /// The traced lines of this type, without their time and frame.
    std::vector<Json> Lines(const std::string& type) const {
        std::vector<Json> lines;
        for (Json line : traced) {
            if (line["type"] != type) continue;
            line.erase("t");
            line.erase("frame");
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const auto& line : traced)
            if (line["type"] == "log" && line["level"] == "warning") lines.push_back(line["message"]);
        return lines;
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    TempDir dir;
    std::unique_ptr<Engine> engine;
    std::vector<Json> traced;
};

}  // namespace ht::test
