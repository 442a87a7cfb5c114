// A fresh install for each test: an empty preferences store, a new user data folder, night 1, no game-services
// records, and the trace of what reached the analytics sink and the game-services provider.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "night/Parameters.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/DurableFile.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/UserData.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

using ht::Json;

class ServicesTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ht::Log::SetQuiet(true);
        ht::UserData::SetRoot(dir.path());
        ht::PrefsStore::Close();
        ht::GameServiceSdk::Reset();
        ht::AnalyticsSink::Reset();
        Parameters::CurrentNight = 1;
        ht::Trace::SetListener([this](const Json& line) { traced.push_back(line); });
    }
    void TearDown() override {
        ht::Trace::SetListener(nullptr);
        ht::PrefsStore::Close();
        ht::GameServiceSdk::Reset();
        ht::AnalyticsSink::Reset();
        ht::UserData::Reset();
        Parameters::CurrentNight = 1;
    }

    /// The traced lines of this type, without their time and frame.
    std::vector<Json> Lines(const std::string& type) const {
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
    /// The achievements reported, in order.
    std::vector<std::string> Unlocks() const {
        std::vector<std::string> ids;
        for (const auto& line : Lines("gameservices"))
            if (line["call"] == "unlock") ids.push_back(line["id"]);
        return ids;
    }

    ht::test::TempDir dir;
    std::vector<Json> traced;
};

}  // namespace hollowtide::test
