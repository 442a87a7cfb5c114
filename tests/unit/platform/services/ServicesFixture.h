// A fresh user data folder per test, every service back to its start state, and the warnings each test caused.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/DurableFile.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "support/TestSupport.h"

namespace ht::test {

// Sets or removes an environment variable for one test and puts it back afterwards.
class EnvironmentVariable {
public:
    /// No value removes the variable.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) { traced.push_back(line); });
        UserData::SetRoot(dir.path());
        PrefsStore::Close();
        StringTables::Reset();
        DeviceInfo::Reset();
        traced.clear();
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
        PrefsStore::Close();
        StringTables::Reset();
        DeviceInfo::Reset();
        UserData::Reset();
    }

    /// Log lines of this level traced so far.
    std::vector<std::string> LogLines(const std::string& level) const {
        std::vector<std::string> lines;
        for (const auto& line : traced)
            if (line["type"] == "log" && line["level"] == level) lines.push_back(line["message"]);
        return lines;
    }

    /// Names of the files in the folder that start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        ASSERT_TRUE(DurableFile::WriteSynced(path, text)) << path;
    }
    static std::string ReadFile(const std::string& path) { return DurableFile::Read(path).value_or("<missing>"); }

    TempDir dir;
    std::vector<Json> traced;
};

}  // namespace ht::test
