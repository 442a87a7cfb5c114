/*
 * Runs a program as a forked child and follows it through the log file that receives its standard
 * error. WaitListening polls that log for the public address, so BaseUrl is empty until it has
 * succeeded. Once the child is reaped its pid becomes -1, and later calls of Stop or Wait just
 * return the kept status.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace ht::test {

ServerProcess::ServerProcess(const std::string& binary, const std::filesystem::path& log, ServerProcessOptions options)
    : log_(log) {
    std::vector<std::string> arguments{binary, "--port", "0"};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        std::FILE* out = std::freopen(log.c_str(), "w", stderr);
        (void)out;
        if (options.maxFileBytes > 0) {
            // Past the limit a write fails with EFBIG, as on a full disk, instead of killing the process.
            signal(SIGXFSZ, SIG_IGN);
            // Both the limit and the ignored signal survive execv, so they hold in the program
            // started below.
            rlimit limit{static_cast<rlim_t>(options.maxFileBytes), static_cast<rlim_t>(options.maxFileBytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
}

ServerProcess::~ServerProcess() { Stop(SIGTERM); }

std::string ServerProcess::Log() const {
    std::ifstream in(log_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServerProcess::WaitListening() {
    if (pid_ <= 0) return false;
    // The comma after the address keeps a half-written line from matching; the next poll reads the
    // whole log again.
    std::regex listening(R"(listening on 127\.0\.0\.1:\d+, public address (\S+/),)");
    for (int i = 0; i < 800; ++i) {  // up to 20 s on a busy machine
        std::smatch match;
        std::string text = Log();
        if (std::regex_search(text, match, listening)) {
            base_ = match[1];
            return true;
        }
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

int ServerProcess::Stop(int signal) {
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) kill(pid_, signal);
    return Wait();
}

int ServerProcess::Wait() {
    if (pid_ > 0) {
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    return status_;
}

}  // namespace ht::test
