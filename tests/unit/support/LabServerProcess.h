// A real hollowtide-lab-server for the game's tests: the program itself, started on a free port of this machine
// with a fresh data folder, and stopped with SIGTERM (as a service manager would) when the object goes. Tests
// point the game at BaseUrl(). One per test program where the tests allow it: starting costs a fork and a
// database.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/TestSupport.h"

#ifndef HT_LAB_SERVER_BINARY
#error "a test program that starts the lab server defines HT_LAB_SERVER_BINARY (tests/unit/CMakeLists.txt)"
#endif

namespace ht::test {

class LabServerProcess {
public:
    /// Starts the server and waits (up to 20 s on a busy machine) until it says where it listens; throws
    /// std::runtime_error with its output when it does not.
    LabServerProcess() {
        const std::string log = dir_.File("server.log");
        const std::string data = dir_.File("lab-data");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            if (!std::freopen(log.c_str(), "w", stderr)) _exit(126);
            execl(HT_LAB_SERVER_BINARY, HT_LAB_SERVER_BINARY, "--port", "0", "--data-dir", data.c_str(), "--quiet",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::regex listening(R"(listening on 127\.0\.0\.1:\d+, public address (\S+/),)");
        std::smatch match;
        std::string text;
        for (int i = 0; i < 2000; ++i) {
            text = ReadFile(log);
            if (std::regex_search(text, match, listening)) {
                baseUrl_ = match[1];
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Stop();
        throw std::runtime_error("the lab server did not start: " + text);
    }
    ~LabServerProcess() { Stop(); }
    LabServerProcess(const LabServerProcess&) = delete;
    LabServerProcess& operator=(const LabServerProcess&) = delete;

    /// "http://127.0.0.1:PORT/": the game's lab address (QornApi::SetBaseUrl, --lab-url).
    const std::string& BaseUrl() const { return baseUrl_; }
    /// What the server wrote to its standard error.
    std::string Log() const { return ReadFile(dir_.File("server.log")); }

private:
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    TempDir dir_;
    pid_t pid_ = -1;
    std::string baseUrl_;
};

}  // namespace ht::test
