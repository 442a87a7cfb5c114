// A fresh install for each test: an empty preferences store, a new user data folder, night 1, no game-services
// records, and the trace of what reached the analytics sink and the game-services provider.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/Parameters.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide::test {

using ht::Json;

class ServicesTestFixture : public ht::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ht::GameServiceSdk::Reset();
        ht::AnalyticsSink::Reset();
        Parameters::CurrentNight = 1;
    }
    void TearDown() override {
        ht::GameServiceSdk::Reset();
        ht::AnalyticsSink::Reset();
        Parameters::CurrentNight = 1;
        ServicesFixture::TearDown();
    }

    /// The traced lines of this type, without their time, frame and type.
    std::vector<Json> Lines(const std::string& type) const { return ht::test::TracedLines(traced, type); }
    /// The achievements reported, in order.
    std::vector<std::string> Unlocks() const {
        std::vector<std::string> ids;
        for (const auto& line : Lines("gameservices"))
            if (line["call"] == "unlock") ids.push_back(line["id"]);
        return ids;
    }
};

}  // namespace hollowtide::test
