// Assets rooted in a fresh folder, with every warning line caught from the trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "support/TestSupport.h"

namespace ht::test {

class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::Reset();
        Assets::SetRoot(dir.path());
    }
    void TearDown() override { Assets::Reset(); }

    TempDir dir;
    TraceCatcher trace;
    std::vector<std::string>& warnings = trace.warnings;
};

}  // namespace ht::test
