// The request and response that the HTTP server hands to its handler: plain values, no socket in sight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ht::http {

// A file part of a multipart form, held in memory (its size is capped by the server's upload limit).
struct HttpFile {
    std::string fileName;     // as the client declared it; never use it as a path
    std::string contentType;  // as the client declared it; never trust it for the bytes
    std::string data;
};

struct HttpRequest {
    std::string method;         // "GET", "POST", ...
    std::string path;           // decoded path without the query, e.g. "/api/like.php"
    std::string remoteAddress;  // textual peer address

    // Query arguments, request headers and form fields in the order they arrived. Header names are
    // compared without regard to case; other names exactly.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> fields;  // url-encoded or multipart text fields
    std::map<std::string, HttpFile> files;                    // multipart file parts by field name

    // The raw body, kept only when it is not a form (a form's fields are parsed instead).
    std::string body;

    // The first value under the name, or nullptr when absent.
    const std::string* Query(std::string_view name) const;
    const std::string* Header(std::string_view name) const;
    const std::string* Field(std::string_view name) const;
    const HttpFile* File(std::string_view name) const;
};

// An open file sent as a reply's body by the kernel (sendfile); closed when the last reply using it is sent.
struct HttpFileBody {
    int fd = -1;
    std::uint64_t size = 0;
    HttpFileBody(int fd, std::uint64_t size) : fd(fd), size(size) {}
    ~HttpFileBody();
    HttpFileBody(const HttpFileBody&) = delete;
    HttpFileBody& operator=(const HttpFileBody&) = delete;
    // The file opened for reading, or nullptr when it cannot be.
    static std::shared_ptr<const HttpFileBody> Open(const std::string& path);
};

struct HttpResponse {
    int code = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. Cache-Control
    // Instead of `body`: bytes shared with other replies (kept as long as a reply sends them), or a file.
    std::shared_ptr<const std::string> sharedBody;
    std::shared_ptr<const HttpFileBody> file;
    // Work too slow for the threads that answer requests (decoding an upload): the server runs it on a thread
    // of its own and sends what it returns; the request stays valid until then. Everything else above is
    // ignored. When too much such work waits already, the server answers 503 instead.
    std::function<HttpResponse()> later;

    std::uint64_t BodySize() const;

    static HttpResponse Text(int code, std::string body);
    static HttpResponse Json(int code, std::string body);
    static HttpResponse Html(int code, std::string body);
    static HttpResponse Later(std::function<HttpResponse()> work);
};

}  // namespace ht::http
