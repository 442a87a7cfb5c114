// A blocking loopback HTTP client for the server tests (libcurl easy interface).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ht::test {

struct Reply {
    long code = 0;  // 0 when no reply arrived
    std::string body;
    std::string contentType;
    std::string error;  // libcurl's text when the transfer failed
};

struct FilePart {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::string data;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

Reply Get(const std::string& url);
Reply PostForm(const std::string& url, const Fields& fields);                          // url-encoded
Reply PostMultipart(const std::string& url, const Fields& fields, const std::vector<FilePart>& files);
Reply PostRaw(const std::string& url, const std::string& contentType, const std::string& body);

}  // namespace ht::test
