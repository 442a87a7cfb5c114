// The lab's community server put together: the store (SQLite, or a shared PostgreSQL), picture folder,
// endpoints, pages, and the HTTP server in front of them, with one log line per request. Tests start it on
// port 0 just as the program does.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "http/HttpServer.h"
#include "lab/LabPages.h"
#include "lab/LabService.h"
#include "lab/LabSettings.h"
#include "lab/PictureStore.h"
#include "storage/LabStore.h"

namespace ht::lab {

struct LabServerConfig {
    LabSettings lab;                // an empty publicUrl becomes "http://HOST:PORT/" once the port is known
    http::HttpServerOptions http;
    // Empty: the SQLite file in the data folder. "postgresql://..." (or "postgres://..."): a PostgreSQL
    // database that several server processes may share. It may hold a password: never log it as it is.
    std::string database;
    int busyTimeoutMs = 5000;
    unsigned databaseConnections = 8;
    bool logRequests = true;
    // Proxies in front of the server (their addresses as they connect): for their requests the client's address
    // is the last one they added to X-Forwarded-For. Anyone else's X-Forwarded-For is ignored.
    std::vector<std::string> trustedProxies;
};

class LabServer {
public:
    // Opens (and migrates) the database in the data folder; throws when it cannot.
    explicit LabServer(LabServerConfig config, LabService::NowFunction now = &Now, std::ostream* log = nullptr);
    ~LabServer();

    void Start();
    void Stop();
    uint16_t Port() const { return http_->Port(); }
    const std::string& PublicUrl() const { return service_->Settings().publicUrl; }
    std::string DatabasePath() const;  // the SQLite file (when that is the store)
    // The database for the log: the SQLite file, or the PostgreSQL address without its password.
    std::string DatabaseName() const;

    // Routing and the log line; a creation's work is handed back to run beside the request threads.
    http::HttpResponse Handle(const http::HttpRequest& request);

private:
    http::HttpResponse Answer(const http::HttpRequest& request);
    std::string LocalPath(const http::HttpRequest& request) const;
    std::string ClientAddress(const http::HttpRequest& request) const;
    http::HttpResponse Route(const http::HttpRequest& request);
    http::HttpResponse Api(const std::string& endpoint, const http::HttpRequest& request);
    http::HttpResponse Picture(const std::string& fileName) const;
    void Log(const http::HttpRequest& request, int code, double milliseconds);
    void RemovePictureLeftovers();

    LabServerConfig config_;
    LabService::NowFunction now_;
    std::ostream* log_;
    std::mutex logMutex_;
    std::string pathPrefix_;  // the path of the public address, when the server sits below a prefix
    std::string pageSecurityPolicy_;
    // Set once the public address is final; requests before that (only possible on port 0, before Start()
    // returned) are turned away rather than read a half-set address.
    std::atomic<bool> ready_{false};
    std::unique_ptr<LabStore> store_;
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<LabService> service_;
    std::unique_ptr<LabPages> pages_;
    std::unique_ptr<http::HttpServer> http_;
};

}  // namespace ht::lab
