// hollowtide-lab-server: serves the Creative Animatronics Lab until SIGTERM or SIGINT.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "LabServer.h"
#include "ServerConfig.h"
#include "lab/TimeText.h"

// Reads the settings, starts the lab server and waits for a stop signal, then shuts the server
// down. The main thread serves nothing itself: after Start it sleeps in sigwait, and SIGTERM or
// SIGINT leads to Stop and a normal return. The exit code is 2 for a bad setting, 1 for an
// exception while starting, running or stopping, and 0 for help or a clean stop.
int main(int argc, char** argv) {
    using namespace ht::lab;
    ParsedConfig config;
    try {
        config = ParseServerConfig(std::vector<std::string>(argv + 1, argv + argc),
                                   [](const char* name) { return std::getenv(name); });
    } catch (const ConfigError& error) {
        std::cerr << "hollowtide-lab-server: " << error.what() << "\n\n" << ServerUsage();
        return 2;
    }
    if (config.help) {
        std::cout << ServerUsage();
        return 0;
    }

    // Block the stop signals before any thread starts, so that they all inherit the mask and only the
    // sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed then fails with EPIPE instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try {
        LabServer server(config.server);
        server.Start();
        std::cerr << FormatTime(Now()) << " listening on " << config.server.http.host << ':' << server.Port()
                  << ", public address " << server.PublicUrl() << ", data in " << config.server.lab.dataDir
                  << ", database " << server.DatabaseName() << '\n';
        int received = 0;
        // The signal is taken here synchronously, so Stop runs as ordinary code and not inside a
        // signal handler.
        sigwait(&stopSignals, &received);
        std::cerr << FormatTime(Now()) << " stopping (signal " << received << ")\n";
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << "hollowtide-lab-server: " << error.what() << '\n';
        return 1;
    }
    std::cerr << FormatTime(Now()) << " stopped\n";
    return 0;
}
