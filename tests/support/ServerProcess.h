// The hollowtide-lab-server program run as a child process of a test: started with flags on a free port,
// waited for until it says where it listens, stopped with SIGTERM (or killed).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ht::test {

struct ServerProcessOptions {
    std::vector<std::string> arguments;  // besides --port 0
    long maxFileBytes = 0;               // RLIMIT_FSIZE of the child when above 0: no file may grow past it
};

class ServerProcess {
public:
    // Starts it with its standard error in `log`; Started() tells whether it came up.
    ServerProcess(const std::string& binary, const std::filesystem::path& log, ServerProcessOptions options);
    ~ServerProcess();  // stops it with SIGTERM (as a service manager would) if still running
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waits (up to 20 s on a busy machine) until it listens or exits; true when it listens.
    bool WaitListening();
    const std::string& BaseUrl() const { return base_; }  // "http://127.0.0.1:PORT/"
    // SIGTERM (or the given signal) and the wait: the exit status as waitpid gives it.
    int Stop(int signal = 15);
    int Wait();  // for a child that exits by itself
    std::string Log() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;  // once it has been waited for
    std::filesystem::path log_;
    std::string base_;
};

}  // namespace ht::test
