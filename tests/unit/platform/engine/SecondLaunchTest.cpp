// The game started by the desktop on a link while another runs on the same data folder: the real program hands
// the link over and exits, without opening a window.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/os/LinkInbox.h"
#include "support/TestSupport.h"

extern char** environ;

namespace ht::test {
namespace {

int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{HT_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SecondLaunchTest, TheLinkGoesToTheRunningGameAndTheLaunchEnds) {
    TempDir data;
    ASSERT_TRUE(LinkInbox::Listen(data.path()));  // this test stands for the running game
    // No --headless: a launch that only hands its link over never opens a window.
    EXPECT_EQ(RunGame({"--data-dir", data.path(), "https://lab.example.org/animatronicInfo.php?id=17"}), 0);
    std::vector<std::string> got;
    LinkInbox::Poll([&](const std::string& link) { got.push_back(link); });
    EXPECT_EQ(got, (std::vector<std::string>{"https://lab.example.org/animatronicInfo.php?id=17"}));
    LinkInbox::Close();
}

TEST(SecondLaunchTest, ALaunchWithoutARunningGameRemovesItsSocketWhenItEnds) {
    TempDir data;
    EXPECT_EQ(RunGame({"--headless", "--data-dir", data.path(), "--scene", "StartScene",
                       "hollowtide://x/userInfo.php?id=42"}),
              0);
    EXPECT_FALSE(std::filesystem::exists(data.File(LinkInbox::kSocketName)));
}

}  // namespace
}  // namespace ht::test
