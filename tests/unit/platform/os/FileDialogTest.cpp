// The desktop's file dialog, played by a small stand-in program of ours: what it is given, what it answers, and
// that a dialog left open goes away with the screen that opened it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/os/FileDialog.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { saved = FileDialog::Programs(); }
    void TearDown() override { FileDialog::Programs() = saved; }

    /// A dialog program: a shell script with this body, its arguments written one a line to args.txt.
    std::string Dialog(const std::string& body) {
        const std::string path = dir.File("dialog");
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir.File("args.txt") << "'\n" << body << "\n";
        chmod(path.c_str(), 0755);
        FileDialog::Programs() = {{path, {"--title={title}", "--filter", "*.png"}}};
        return path;
    }
    /// Polls as the frames would until the dialog closes.
    static void WaitClosed(FileDialog& dialog) {
        for (int i = 0; i < 5000 && !dialog.Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(dialog.Poll());
    }
    std::string Read(const std::string& file) {
        std::ifstream in(dir.File(file));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<FileDialog::Program> saved;
    TempDir dir;
};

TEST_F(FileDialogTest, TheChosenFileComesBackAndTheTitleGoesAsOneArgumentUntouched) {
    Dialog("echo '/home/amy/My Pictures/bert.png'");
    std::string error;
    // Blanks, quotes and a shell's special characters: a shell would split or run them.
    auto dialog = FileDialog::OpenPicture("Choose a \"picture\"; $(rm -rf ~) `x`", error);
    ASSERT_TRUE(dialog) << error;
    WaitClosed(*dialog);
    EXPECT_EQ(dialog->chosen(), "/home/amy/My Pictures/bert.png");
    EXPECT_EQ(Read("args.txt"), "--title=Choose a \"picture\"; $(rm -rf ~) `x`\n--filter\n*.png\n");
}

TEST_F(FileDialogTest, ACancelledDialogChoosesNothing) {
    Dialog("echo '/tmp/half-typed'; exit 1");
    std::string error;
    auto dialog = FileDialog::OpenPicture("Choose", error);
    ASSERT_TRUE(dialog) << error;
    WaitClosed(*dialog);
    EXPECT_EQ(dialog->chosen(), "");
}

TEST_F(FileDialogTest, WithoutADialogProgramNothingOpensAndTheReasonIsGiven) {
    FileDialog::Programs() = {{"hollowtide-no-such-dialog", {}}, {dir.File("missing"), {}}};
    EXPECT_EQ(FileDialog::Installed(), nullptr);
    std::string error;
    EXPECT_FALSE(FileDialog::OpenPicture("Choose", error));
    EXPECT_NE(error.find("no file dialog"), std::string::npos) << error;
}

TEST_F(FileDialogTest, ADialogStillOpenIsClosedWithItsScreen) {
    Dialog("echo $$ > '" + dir.File("pid") + "'; exec sleep 60");
    std::string error;
    auto dialog = FileDialog::OpenPicture("Choose", error);
    ASSERT_TRUE(dialog) << error;
    for (int i = 0; i < 5000 && Read("pid").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(dialog->Poll());  // the player is still browsing
    const pid_t pid = std::stoi(Read("pid"));
    dialog.reset();
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace ht::test
