// A small HTTP/1.1 server of our own on epoll: a few threads read requests and write replies, each polling its
// own connections; one handler runs per complete request, with the query, headers and form (url-encoded or
// multipart, file parts included) already parsed. Work too slow for those threads (HttpResponse::Later) runs on
// a pool beside them, so that a slow request never keeps the others waiting. Every limit is an option with a
// sane default, and a request over a limit is answered by the server itself, before the handler runs: a
// request must arrive whole within its deadlines however slowly it trickles, the bodies in flight share one
// memory budget, and a peer that goes away frees its connection at once. Also meant as a stub server for
// tests:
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

    unsigned threads = 4;                      // threads reading requests, each polling its own connections
    unsigned workThreads = 2;                  // threads running the slow work of HttpResponse::Later
    std::size_t maxQueuedWork = 32;            // slow work waiting for a thread; more is answered 503
    unsigned maxConnections = 512;             // open connections in all
    unsigned maxConnectionsPerAddress = 64;    // open connections from one client address (more: 503)
    std::size_t connectionMemory = 64 * 1024;  // the request line and headers of one request
    std::size_t maxRequestLineBytes = 8 * 1024;
    std::chrono::milliseconds idleTimeout{30'000};  // a connection with no request begun this long is closed
    // A request's line and headers must arrive whole within this of their first byte, however they trickle.
    std::chrono::milliseconds headTimeout{10'000};
    // Its body at `minBodyRate` at the least, over every stretch of this (408 after): bodyTimeout x minBodyRate
    // bytes must arrive in each, however many came before.
    std::chrono::milliseconds bodyTimeout{10'000};
    std::size_t minBodyRate = 2048;  // bytes per second; a reply is read by its client at this rate or closed
    // The bodies of all requests in flight together; past it a new body is refused with 503.
    std::size_t maxBodyMemory = 128 * 1024 * 1024;
    // After a refusal, what the client still sends is read and dropped for up to this long (so that it hears
    // the refusal rather than a reset).
    std::chrono::milliseconds lingerTimeout{2'000};

    std::size_t maxBodyBytes = 10 * 1024 * 1024;   // whole request body
    std::size_t maxFieldBytes = 64 * 1024;         // one text field of a form
    std::size_t maxFileBytes = 8 * 1024 * 1024;    // one file part of a multipart form
    std::size_t maxFields = 64;                    // text fields and file parts of one form

    // Builds the replies the server sends on its own (400 for a broken request or form, 408 too slow, 413 over
    // a limit, 414 and 431 for a request line or headers too long, 501 for a transfer coding it does not know,
    // 503 over the connection or memory limits, 500 when the handler throws). The default sends the message as
    // plain text.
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
    void Stop();     // stops accepting, waits for the handlers and slow work in progress; idempotent
    uint16_t Port() const;  // the bound port, valid after Start()
    // "http://HOST:PORT/" for the bound port (IPv6 hosts in brackets), valid after Start().
    std::string BaseUrl() const { return BaseUrl(options_.host, Port()); }
    static std::string BaseUrl(const std::string& host, uint16_t port);

    const HttpServerOptions& Options() const { return options_; }

    // Bytes of request bodies held now (what the memory budget counts).
    std::size_t BodyMemory() const;

    struct Impl;  // the connections and threads, in the .cpp

private:
    HttpServerOptions options_;
    HttpHandler handler_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ht::http
