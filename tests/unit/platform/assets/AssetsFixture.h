// Assets rooted in a fresh folder, with every warning line caught from the trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "support/TestSupport.h"

namespace ht::test {

class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::Reset();
        Assets::SetRoot(dir.path());
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) {
            if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line["message"]);
        });
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
        Assets::Reset();
    }

    TempDir dir;
    std::vector<std::string> warnings;
};

}  // namespace ht::test
