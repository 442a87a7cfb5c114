// A small HTTP/1.1 server on libmicrohttpd: a thread pool calls one handler per complete request, with the
// query, headers and form (url-encoded or multipart, file parts included) already parsed. Every limit is an
// option with a sane default, and a request over a limit is answered by the server itself before the handler
// runs. Also meant as a stub server for tests:
//
//     ht::http::HttpServer server({.port = 0}, [](const ht::http::HttpRequest& request) {
//         return ht::http::HttpResponse::Json(200, R"({"status":"ok"})");
//     });
//     server.Start();                      // throws std::runtime_error when it cannot listen
//     std::string base = server.BaseUrl();  // "http://127.0.0.1:PORT/"
//     ...                                  // the destructor (or Stop()) waits for running handlers
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "HttpMessage.h"

namespace ht::http {

struct HttpServerOptions {
    std::string host = "127.0.0.1";  // IPv4 or IPv6 literal to bind to ("0.0.0.0" or "::" for all)
    uint16_t port = 0;               // 0 picks a free port; read it back with Port()

    unsigned threads = 4;                                // worker threads, each polling its own connections
    unsigned maxConnections = 512;                       // open connections in all
    unsigned maxConnectionsPerAddress = 64;              // open connections from one client address
    std::size_t connectionMemory = 64 * 1024;            // per-connection buffer for headers and parsing
    std::chrono::seconds idleTimeout{30};                // a connection silent this long is closed

    std::size_t maxBodyBytes = 10 * 1024 * 1024;   // whole request body
    std::size_t maxFieldBytes = 64 * 1024;         // one text field of a form
    std::size_t maxFileBytes = 8 * 1024 * 1024;    // one file part of a multipart form
    std::size_t maxFields = 64;                    // text fields and file parts of one form

    // Builds the replies the server sends on its own (413 over a limit, 400 for a broken form, 500 when the
    // handler throws). The default sends the message as plain text.
    std::function<HttpResponse(int code, const std::string& message)> errorResponse;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

class HttpServer {
public:
    HttpServer(HttpServerOptions options, HttpHandler handler);
    ~HttpServer();  // stops the server
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void Start();    // listens and serves; throws std::runtime_error on failure
    void Stop();     // stops accepting, waits for the handlers in progress; idempotent
    uint16_t Port() const;  // the bound port, valid after Start()
    // "http://HOST:PORT/" for the bound port (IPv6 hosts in brackets), valid after Start().
    std::string BaseUrl() const { return BaseUrl(options_.host, Port()); }
    static std::string BaseUrl(const std::string& host, uint16_t port);

    const HttpServerOptions& Options() const { return options_; }

    struct Impl;  // libmicrohttpd glue, in the .cpp

private:
    HttpServerOptions options_;
    HttpHandler handler_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ht::http
