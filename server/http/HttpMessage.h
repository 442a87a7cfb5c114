// The request and response that the HTTP server hands to its handler: plain values, no libmicrohttpd types.
#pragma once

#include <cstddef>
#include <map>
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

struct HttpResponse {
    int code = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. Cache-Control

    static HttpResponse Text(int code, std::string body);
    static HttpResponse Json(int code, std::string body);
    static HttpResponse Html(int code, std::string body);
};

}  // namespace ht::http
