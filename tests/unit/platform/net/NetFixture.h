// Loopback servers and a running engine for the network tests: a stub server with canned replies that records
// what it was sent, a raw listener that sees the bytes as they came (or never answers), and frames to step.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http/HttpServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/UserData.h"
#include "support/TestSupport.h"

namespace ht::test {

/// The lab's HTTP server on 127.0.0.1 that answers with `reply` and keeps every request.
class StubServer {
public:
    using Reply = std::function<http::HttpResponse(const http::HttpRequest&)>;
    explicit StubServer(Reply reply)
        : reply_(std::move(reply)), server_(http::HttpServerOptions(), [this](const http::HttpRequest& request) {
              {
                  std::lock_guard lock(mutex_);
                  requests_.push_back(request);
              }
              return reply_(request);
          }) {
        server_.Start();
    }
    /// Always the same reply.
    static Reply Always(int code, std::string body) {
        return [code, body](const http::HttpRequest&) { return http::HttpResponse::Json(code, body); };
    }
    std::string BaseUrl() const { return server_.BaseUrl(); }
    uint16_t Port() const { return server_.Port(); }
    std::vector<http::HttpRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    Reply reply_;
    mutable std::mutex mutex_;
    std::vector<http::HttpRequest> requests_;
    http::HttpServer server_;
};

/// A listening TCP socket on 127.0.0.1 at a free port.
inline int ListenOnLoopback(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 8);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

/// A bare TCP listener on 127.0.0.1. Silent, it accepts nothing and never answers (the kernel still completes
/// the connection); otherwise it reads one request, keeps its bytes and answers with `reply`.
class RawServer {
public:
    explicit RawServer(bool silent, std::string reply = {}) : reply_(std::move(reply)) {
        fd_ = ListenOnLoopback(port_);
        if (!silent) thread_ = std::thread([this] { ServeOne(); });
    }
    ~RawServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void ServeOne() {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        std::string data;
        char buffer[65536];
        for (;;) {
            const auto headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t length = 0;
                const auto at = data.find("Content-Length: ");
                if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 16));
                if (data.size() >= headerEnd + 4 + length) break;
            }
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            received_ = data;
        }
        send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        close(client);
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::string reply_;
    std::thread thread_;
    std::mutex mutex_;
    std::string received_;
};

/// A component that only hosts routines.
class RoutineHost : public Component {};

/// A headless engine polling the HTTP client, a scene "Net" with a "Host" object, and a fresh user data folder.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) { traced.push_back(line); });
        Time::Reset();
        UserData::SetRoot(dir.path());
        DeviceInfo::Reset();
        PrefsStore::Close();
        PrefsStore::Load(dir.File("prefs.json"));
        HttpClient::Settings() = HttpSettings{};
        SceneManager::Reset();
        SceneManager::Register("Net", [](Scene& scene) { scene.CreateRoot("Host").AddComponent<RoutineHost>(); });
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
        engine->AddFrameHook(HttpClient::Poll);
        ASSERT_TRUE(SceneManager::LoadNow("Net"));
    }
    void TearDown() override {
        SceneManager::Reset();
        engine.reset();
        PrefsStore::Close();
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
        HttpClient::Settings() = HttpSettings{};
    }

    GameObject& HostObject() { return *SceneManager::GetActiveScene()->Find("Host"); }
    Component& Host() { return *HostObject().GetComponent<RoutineHost>(); }

    void Frame() {
        engine->Step(1.0f / 60, false);
        ++frames;
    }
    /// Steps frames (pausing a millisecond between them) until `done` holds or `seconds` of wall time passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frame();
            SDL_Delay(1);
        }
        return true;
    }
    /// Log lines traced at this level containing `part`.
    int LogLines(const std::string& level, const std::string& part) const {
        int n = 0;
        for (const Json& line : traced)
            if (line.value("type", "") == "log" && line.value("level", "") == level &&
                line.value("message", "").find(part) != std::string::npos)
                ++n;
        return n;
    }

    TempDir dir;
    std::unique_ptr<Engine> engine;
    std::vector<Json> traced;
    long frames = 0;
};

}  // namespace ht::test
