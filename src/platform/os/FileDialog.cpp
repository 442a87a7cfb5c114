/*
 * Runs the desktop's picture dialog as a child process and learns the player's choice from what it
 * prints. OpenPicture takes the first program found on PATH, fills in the title and starts it with
 * its standard output on a pipe. The caller then calls Poll again and again: each call collects
 * the waiting output and asks, without blocking, whether the child has ended. The chosen path is
 * set only once the child has ended with status 0.
 */
#include "platform/os/FileDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace ht {

namespace {

constexpr const char* kPictureFilter = "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG";

// The search goes on behind the inserted text, so a title that itself holds "{title}" cannot make
// it loop: "--title={title}" with "Pick" goes on from 12. `what` must not be empty.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool Executable(const std::string& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0;
}

// As posix_spawnp looks for it: a name with a slash is a path, any other is looked for along PATH.
bool OnPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return Executable(name);
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    // The bound is <= so that an empty last entry counts as the current folder: "/usr/bin:" has
    // size 9, and the round with start 9 looks in ".".
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (Executable(folder + "/" + name)) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::vector<FileDialog::Program>& FileDialog::Programs() {
    static std::vector<Program> programs = {
        {"zenity", {"--file-selection", "--title={title}", std::string("--file-filter=PNG, JPEG | ") + kPictureFilter}},
        {"kdialog", {"--title", "{title}", "--getopenfilename", ".", std::string(kPictureFilter) + "|PNG, JPEG"}},
    };
    return programs;
}

const FileDialog::Program* FileDialog::Installed() {
    for (const Program& program : Programs())
        if (OnPath(program.name)) return &program;
    return nullptr;
}

std::unique_ptr<FileDialog> FileDialog::OpenPicture(const std::string& title, std::string& error) {
    const Program* program = Installed();
    if (!program) {
        error = "no file dialog is installed (zenity or kdialog)";
        return nullptr;
    }
    std::vector<std::string> words{program->name};
    for (const std::string& arg : program->args) words.push_back(Replace(arg, "{title}", title));
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // These pointers lead into the strings of `words`, which must not grow or change until the
    // spawn is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Both ends close on exec; the copy made by adddup2 does not, so the dialog gets the write end
    // as its standard output and nothing else of the pipe.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot open the file dialog: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    // posix_spawnp returns its error number, so the message below is built from `failed` and not
    // from errno.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        error = "cannot start " + program->name + ": " + std::strerror(failed);
        return nullptr;
    }
    // ReadOutput reads until nothing is waiting; on a blocking descriptor that last read would
    // hold up the frame.
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    Log::Info("file dialog: %s started", program->name.c_str());
    return std::unique_ptr<FileDialog>(new FileDialog(pid, pipeEnds[0]));
}

FileDialog::~FileDialog() {
    if (!closed_) {
        // The screen that asked is gone: the dialog goes with it.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

void FileDialog::ReadOutput() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n > 0) {
            // A path is short; a program that says more than that is not answering the question.
            if (said_.size() < std::size_t{64} * 1024) said_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

bool FileDialog::Poll() {
    if (closed_) return true;
    ReadOutput();
    int status = 0;
    // A positive answer also reaps the child, after which its pid may be given to another process.
    // closed_ therefore keeps the destructor from killing that pid and later polls from waiting
    // for it.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return false;
    closed_ = true;
    // The dialog may have written its answer between the first read and its exit, so the pipe is
    // read once more.
    ReadOutput();
    // The dialogs answer with the path and a line break, and exit 1 when cancelled.
    if (done == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        chosen_ = said_.substr(0, said_.find('\n'));
        if (!chosen_.empty() && chosen_.back() == '\r') chosen_.pop_back();
    }
    Log::Info("file dialog: %s", chosen_.empty() ? "cancelled" : "a file chosen");
    return true;
}

}  // namespace ht
