// A blocking loopback HTTP client for the server tests (libcurl easy interface).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ht::test {

struct Reply {
    long code = 0;  // 0 when no reply arrived
    std::string body;
    std::string contentType;
    std::string headers;  // the reply's header lines as they came
    std::string error;    // libcurl's text when the transfer failed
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
Reply PostMultipart(const std::string& url, const Fields& fields, const std::vector<FilePart>& files,
                    const std::vector<std::string>& headers = {});  // "Name: value" lines
Reply PostRaw(const std::string& url, const std::string& contentType, const std::string& body);

// A bare TCP connection to 127.0.0.1:PORT, for the requests no well-behaved client sends: bytes trickled,
// framing that lies, a peer that leaves half-way.
class RawClient {
public:
    explicit RawClient(uint16_t port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(std::string_view bytes);  // false when the server is gone
    void CloseWrite();                  // the client sends no more (its side of the connection is closed)
    void Close();
    // What the server sends until it closes the connection, or until `quiet` passes with nothing new.
    std::string Read(std::chrono::milliseconds quiet);
    // One whole reply (head and Content-Length body; only the head for a reply to HEAD), or what came before
    // `limit` passed.
    std::string ReadReply(std::chrono::milliseconds limit, bool toHead = false);
    bool ClosedByServer() const { return closed_; }

private:
    int fd_ = -1;
    bool closed_ = false;
    std::string pending_;  // read past the end of the last reply
};

}  // namespace ht::test
