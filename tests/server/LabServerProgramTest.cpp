// The hollowtide-lab-server program itself: it starts from flags, answers, and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "TestHttpClient.h"

namespace ht::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LabServerProgramTest, ServesAndStopsOnSigterm) {
    auto dir = std::filesystem::temp_directory_path() / ("ht-lab-program-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto log = dir / "server.log";

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* out = std::freopen(log.c_str(), "w", stderr);
        (void)out;
        std::string dataDir = (dir / "data").string();
        execl(HT_LAB_SERVER_BINARY, HT_LAB_SERVER_BINARY, "--port", "0", "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }

    // The port is chosen by the system; the program says which.
    std::smatch match;
    std::string text;
    std::regex listening(R"(listening on 127\.0\.0\.1:(\d+), public address (\S+/),)");
    for (int i = 0; i < 800 && !std::regex_search(text, match, listening); ++i) {  // up to 20 s on a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        text = ReadAll(log);
    }
    ASSERT_TRUE(std::regex_search(text, match, listening)) << text;
    std::string base = match[2];
    EXPECT_EQ(base, "http://127.0.0.1:" + match[1].str() + "/");

    EXPECT_EQ(Get(base + "health").code, 200);
    EXPECT_EQ(PostForm(base + "api/createUser.php", {{"username", "Ann"}, {"deviceId", "program-device"}}).body,
              R"({"status":"ok","message":"User created"})");

    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    text = ReadAll(log);
    EXPECT_NE(text.find("POST /api/createUser.php 200"), std::string::npos) << text;
    EXPECT_EQ(text.find("program-device"), std::string::npos) << text;
    EXPECT_NE(text.find("stopped"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "lab.sqlite"));
    std::filesystem::remove_all(dir);
}

TEST(LabServerProgramTest, BadFlagExitsWithUsage) {
    auto dir = std::filesystem::temp_directory_path() / ("ht-lab-program-flag-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string command = std::string(HT_LAB_SERVER_BINARY) + " --port nope 2>" + (dir / "err").string();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string text = ReadAll(dir / "err");
    EXPECT_NE(text.find("--port"), std::string::npos) << text;
    EXPECT_NE(text.find("HT_LAB_"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ht::test
