// The lab client in a headless engine against a loopback stub server that answers every request with a like's
// reply (which reads as success to any status test), for the lab's benchmarks.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "http/HttpServer.h"
#include "lab/QornApi.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/UserData.h"

namespace hollowtide::bench {

class Host : public ht::Component {};

struct LoopbackLab {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ht-bench-lab-api";
    ht::http::HttpServer server{ht::http::HttpServerOptions(), [](const ht::http::HttpRequest&) {
                                    return ht::http::HttpResponse::Json(200,
                                                                        R"({"status":"ok","liked":true,"likes":3})");
                                }};
    std::unique_ptr<ht::Engine> engine;

    LoopbackLab() {
        ht::Log::SetQuiet(true);
        std::filesystem::create_directories(dir);
        ht::UserData::SetRoot(dir.string());
        server.Start();
        std::string error;
        QornApi::SetBaseUrl(server.BaseUrl(), error);
        ht::Time::Reset();
        ht::SceneManager::Reset();
        ht::SceneManager::Register("Bench", [](ht::Scene& s) { s.CreateRoot("Host").AddComponent<Host>(); });
        engine = std::make_unique<ht::Engine>(ht::MakeHeadlessBackend());
        engine->AddFrameHook(ht::HttpClient::Poll);
        ht::SceneManager::LoadNow("Bench");
    }
    ~LoopbackLab() {
        ht::SceneManager::Reset();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    ht::Component& HostComponent() { return *ht::SceneManager::GetActiveScene()->Find("Host")->GetComponent<Host>(); }
    // One frame; its wall time in seconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        engine->Step(1.0f / 60, false);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

}  // namespace hollowtide::bench
