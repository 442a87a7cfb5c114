// The desktop's single game per data folder: a second launch hands its link to the running game's socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/os/LinkInbox.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

// Passes links through a Unix socket in a temporary data folder and checks what the listening side
// accepts. A test calls Listen on the folder, sends with HandOver or as raw bytes, and collects
// the arrivals with Poll. The inbox is static and so shared by the whole process, which is why
// TearDown closes it after each test. Both ends run on one thread: what is sent waits in the
// socket until Poll is called.
class LinkInboxTest : public ::testing::Test {
protected:
    void TearDown() override { LinkInbox::Close(); }

    // Gathers the links one call delivers, in order of arrival; the result is empty when nothing
    // acceptable came in.
    std::vector<std::string> Poll() {
        std::vector<std::string> got;
        LinkInbox::Poll([&](const std::string& link) { got.push_back(link); });
        return got;
    }

    static sockaddr_un Address(const std::string& folder) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder + "/" + LinkInbox::kSocketName;
        EXPECT_LT(path.size(), sizeof address.sun_path);
        // The extra byte copies the terminating zero. EXPECT_LT does not stop the function, so the
        // min keeps the copy inside sun_path, 108 bytes on Linux, even when the path is too long.
        std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path));
        return address;
    }

    // A caller that sends raw bytes, as a program of this user other than the game might.
    static void SendRaw(const std::string& folder, const std::string& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = Address(folder);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    TempDir dir;
};

TEST_F(LinkInboxTest, ASecondLaunchHandsItsLinksToTheRunningGameInOrder) {
    std::string error;
    EXPECT_FALSE(LinkInbox::HandOver(dir.path(), "hollowtide://x/animatronicInfo.php?id=17", error))
        << "no game runs yet: the launch starts the game itself";
    EXPECT_NE(error.find("no game listens"), std::string::npos) << error;

    ASSERT_TRUE(LinkInbox::Listen(dir.path()));
    struct stat st {};
    ASSERT_EQ(::stat(dir.File(LinkInbox::kSocketName).c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask drops the file type bits, leaving the permissions alone to be compared.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only this user may connect";

    // Both links are sent before the first Poll, so two launches wait at once and their order is
    // put to the test.
    ASSERT_TRUE(LinkInbox::HandOver(dir.path(), "https://lab.example.org/animatronicInfo.php?id=17", error)) << error;
    ASSERT_TRUE(LinkInbox::HandOver(dir.path(), "https://lab.example.org/userInfo.php?id=42", error)) << error;
    EXPECT_EQ(Poll(), (std::vector<std::string>{"https://lab.example.org/animatronicInfo.php?id=17",
                                                "https://lab.example.org/userInfo.php?id=42"}));
    // A link is delivered once; a second Poll must not repeat it.
    EXPECT_TRUE(Poll().empty());

    LinkInbox::Close();
    EXPECT_FALSE(std::filesystem::exists(dir.File(LinkInbox::kSocketName))) << "the socket goes with the game";
}

TEST_F(LinkInboxTest, OnlyOneLineOfLinkTextIsTaken) {
    ASSERT_TRUE(LinkInbox::Listen(dir.path()));
    // An empty delivered list means that the bytes are refused as a whole, with no shortened or
    // cleaned link passed on.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> delivered;
    } cases[] = {
        {"a line and more after it",
         "hollowtide://a/userInfo.php?id=1\nrm -rf ~\n",
         {"hollowtide://a/userInfo.php?id=1"}},
        {"a line ended by the caller's close",
         "hollowtide://a/userInfo.php?id=2",
         {"hollowtide://a/userInfo.php?id=2"}},
        {"control characters", std::string("hollowtide://a/\x1b[2Juser\n"), {}},
        {"bytes that are not UTF-8", "hollowtide://a/\xff\xfe\n", {}},
        {"longer than the limit", std::string(LinkInbox::kMaxLink + 10, 'a') + "\n", {}},
        {"nothing at all", "", {}},
    };
    // The rows share one listener, so a refused caller must not keep the next one from being
    // heard.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SendRaw(dir.path(), c.bytes);
        EXPECT_EQ(Poll(), c.delivered);
    }
    std::string error;
    // A line break would end the link early at the receiver, which takes one line per caller.
    EXPECT_FALSE(LinkInbox::HandOver(dir.path(), "two\nlines", error)) << "the sending side refuses it too";
}

TEST_F(LinkInboxTest, AGameAlreadyListeningKeepsTheInboxAndALeftOverSocketIsReplaced) {
    // Another game's socket in the folder, listening: a second game leaves it alone and runs without an inbox.
    const int other = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(dir.path());
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The system completes connections to a listening socket before anyone accepts them, so
    // HandOver below succeeds although this test never reads from it.
    ASSERT_EQ(::listen(other, 4), 0);
    EXPECT_FALSE(LinkInbox::Listen(dir.path()));
    EXPECT_FALSE(LinkInbox::Listening());
    std::string error;
    EXPECT_TRUE(LinkInbox::HandOver(dir.path(), "hollowtide://a/userInfo.php?id=3", error))
        << "it still reaches the other";
    ::close(other);  // that game ended badly: its socket file is left, and nobody answers there

    // Closing a socket does not remove its file, so the next launch finds a path that exists but
    // refuses connections.
    ASSERT_TRUE(std::filesystem::exists(dir.File(LinkInbox::kSocketName)));
    EXPECT_FALSE(LinkInbox::HandOver(dir.path(), "hollowtide://a/userInfo.php?id=3", error));
    ASSERT_TRUE(LinkInbox::Listen(dir.path())) << "a socket nobody answers is replaced";
    ASSERT_TRUE(LinkInbox::HandOver(dir.path(), "hollowtide://a/userInfo.php?id=3", error)) << error;
    // Just the last link arrives: the one sent earlier went to the other socket and is not passed
    // on.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"hollowtide://a/userInfo.php?id=3"}));
}

TEST_F(LinkInboxTest, SomethingElseInTheSocketsPlaceIsLeftAlone) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Listen looks at the path.
    std::ofstream(dir.File(LinkInbox::kSocketName)) << "player's file";
    EXPECT_FALSE(LinkInbox::Listen(dir.path()));
    std::ifstream in(dir.File(LinkInbox::kSocketName));
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "player's file");
    std::string error;
    EXPECT_FALSE(LinkInbox::HandOver(dir.path(), "hollowtide://a/userInfo.php?id=4", error));
    EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
}

TEST_F(LinkInboxTest, AFolderWithALongPathStillGetsItsInbox) {
    // Each round adds 26 characters until the path has at least 200, more than sun_path can hold.
    // The Address helper cannot be used for such a folder, so this test goes through LinkInbox
    // alone.
    std::string deep = dir.path();
    while (deep.size() < 200) deep += "/a-rather-long-folder-name";
    std::filesystem::create_directories(deep);
    ASSERT_TRUE(LinkInbox::Listen(deep));
    EXPECT_TRUE(std::filesystem::exists(deep + "/" + LinkInbox::kSocketName));
    std::string error;
    ASSERT_TRUE(LinkInbox::HandOver(deep, "hollowtide://a/animatronicInfo.php?id=5", error)) << error;
    EXPECT_EQ(Poll(), (std::vector<std::string>{"hollowtide://a/animatronicInfo.php?id=5"}));
}

}  // namespace
}  // namespace ht::test
