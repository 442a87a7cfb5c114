// A real hollowtide-lab-server for the game's tests: the program itself, started on a free port of this machine
// with a fresh data folder, and stopped with SIGTERM (as a service manager would) when the object goes. Tests
// point the game at BaseUrl(). One per test program where the tests allow it: starting costs a fork and a
// database.
#pragma once

#include <stdexcept>
#include <string>

#include "ServerProcess.h"
#include "support/TestSupport.h"

#ifndef HT_LAB_SERVER_BINARY
#error "a test program that starts the lab server defines HT_LAB_SERVER_BINARY (tests/unit/CMakeLists.txt)"
#endif

namespace ht::test {

class LabServerProcess {
public:
    /// Starts the server and waits until it says where it listens; throws std::runtime_error with its output
    /// when it does not.
    LabServerProcess()
        : process_(HT_LAB_SERVER_BINARY, dir_.File("server.log"),
                   {{"--data-dir", dir_.File("lab-data"), "--quiet"}}) {
        if (!process_.WaitListening()) throw std::runtime_error("the lab server did not start: " + process_.Log());
    }

    /// "http://127.0.0.1:PORT/": the game's lab address (QornApi::SetBaseUrl, --lab-url).
    const std::string& BaseUrl() const { return process_.BaseUrl(); }
    /// What the server wrote to its standard error.
    std::string Log() const { return process_.Log(); }

private:
    TempDir dir_;  // first: the server's folder outlives the server
    ServerProcess process_;
};

}  // namespace ht::test
