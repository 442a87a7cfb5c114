/*
 * Sends requests to the server under test in two ways. Get() and the Post functions use libcurl:
 * Open() prepares a handle that writes into a Reply, the caller adds its body, and Perform() sends
 * it and fills in the status, type and any transport error. RawClient works on a bare loopback
 * socket instead, so a test can send partial or malformed bytes, close one direction and see when
 * the server lets go. Its pending_ carries bytes that arrived after one reply over to the next
 * read.
 */
#include "TestHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace ht::test {

namespace {

// Ties libcurl's global setup to a static object in Open(), so it happens once, before the first
// handle, and is undone at program exit.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// Serves both body and headers. The data has no terminating zero, hence the explicit length, and
// returning any other number than the bytes received would make libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The handle keeps pointers into the reply, so the reply must stay in place until the transfer is
// done. Callers therefore declare it before the handle.
Easy Open(const std::string& url, Reply& reply) {
    static CurlGlobal global;
    Easy curl(curl_easy_init(), &curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &Append);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    // Stops libcurl from using signals for timeouts, which is not suitable in a program with
    // several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Ignores proxy settings from the environment, which could otherwise divert requests from the
    // local server.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    return curl;
}

// Takes over the header list passed in, extends it and frees it at the end; callers must not use
// it afterwards.
void Perform(CURL* curl, Reply& reply, curl_slist* headers = nullptr) {
    // The same headers the game sends.
    headers = curl_slist_append(headers, "User-Agent: Mozilla/5.0");
    headers = curl_slist_append(headers, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    headers = curl_slist_append(headers, "Accept-Language: en-US,en;q=0.5");
    // A name with nothing after the colon removes that header. Otherwise libcurl may announce a
    // large body with "Expect: 100-continue" and wait before sending it.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) reply.error = curl_easy_strerror(result);
    // The code is 0 if no response arrived, for example when the connection was refused; the error
    // text then tells why.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.code);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the handle, so it is copied. The pointer is null when the reply has no
    // Content-Type.
    if (type != nullptr) reply.contentType = type;
    curl_slist_free_all(headers);
}

std::string Encode(const std::string& text) {
    // Escapes everything but unreserved characters: "a b&c" becomes "a%20b%26c". For an empty text
    // the length 0 makes libcurl measure the string itself, which still gives an empty result.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string result = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return result;
}

}  // namespace

Reply Get(const std::string& url) {
    Reply reply;
    Easy curl = Open(url, reply);
    Perform(curl.get(), reply);
    return reply;
}

Reply PostRaw(const std::string& url, const std::string& contentType, const std::string& body) {
    Reply reply;
    Easy curl = Open(url, reply);
    // libcurl does not copy this body, so it must live until Perform() returns. The explicit size
    // on the next line lets it contain zero bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    Perform(curl.get(), reply, headers);
    return reply;
}

Reply PostForm(const std::string& url, const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Encode(name) + "=" + Encode(value);
    }
    return PostRaw(url, "application/x-www-form-urlencoded", body);
}

Reply PostMultipart(const std::string& url, const Fields& fields, const std::vector<FilePart>& files,
                    const std::vector<std::string>& headers) {
    Reply reply;
    Easy curl = Open(url, reply);
    curl_mime* mime = curl_mime_init(curl.get());
    for (const auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, name.c_str());
        // The data is copied into the part, and its size is passed so that zero bytes survive.
        curl_mime_data(part, value.data(), value.size());
    }
    for (const FilePart& file : files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, file.field.c_str());
        // The file name is what makes this part a file upload rather than an ordinary field.
        curl_mime_filename(part, file.fileName.c_str());
        curl_mime_type(part, file.contentType.c_str());
        curl_mime_data(part, file.data.data(), file.data.size());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime);
    curl_slist* list = nullptr;
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    Perform(curl.get(), reply, list);
    // The handle refers to the form during the transfer, so it can be freed only after Perform().
    curl_mime_free(mime);
    return reply;
}

RawClient::RawClient(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connection is recorded as closed, so reads return at once instead of waiting.
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) closed_ = true;
}

RawClient::~RawClient() { Close(); }

void RawClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the descriptor as released, so the destructor does nothing after an explicit Close()
    // and cannot close a number the system has since reused.
    fd_ = -1;
}

bool RawClient::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send() may accept only part of the bytes, so the loop drops what was taken and sends the
        // rest. MSG_NOSIGNAL turns a connection the peer has closed into an error return instead
        // of a signal that would end the test program.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Ends the sending direction only: the server sees the end of the input, and its answer can still
// be read.
void RawClient::CloseWrite() { shutdown(fd_, SHUT_WR); }

// Collects bytes until the server closes or stays silent for the given time. The wait starts
// afresh after each piece, so with 100 ms a server that sends every 50 ms keeps the loop going.
std::string RawClient::Read(std::chrono::milliseconds quiet) {
    std::string received = std::move(pending_);
    // A moved-from string has no specified content, so it is emptied explicitly.
    pending_.clear();
    char buffer[65536];
    while (!closed_) {
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(quiet.count())) <= 0) break;
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;  // an orderly close or a reset: either way the server let go
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

// Returns one reply and keeps any surplus for the next call. Here the limit covers the whole wait,
// unlike in Read(). On a timeout or a close it returns whatever has arrived, which may be
// incomplete or empty.
std::string RawClient::ReadReply(std::chrono::milliseconds limit, bool toHead) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::string received = std::move(pending_);
    pending_.clear();
    char buffer[65536];
    for (;;) {
        auto end = received.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            auto at = received.find("Content-Length: ");
            // The 16 skips "Content-Length: " including its space. A match after the blank line
            // belongs to the body and is ignored; without the header the length stays 0.
            if (at != std::string::npos && at < end) length = std::stoul(received.substr(at + 16));
            // A 100 Continue is a reply of its own, without a body.
            if (received.starts_with("HTTP/1.1 100") || toHead) length = 0;
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 40 and a length of 10
            // the reply takes 54 bytes; if 60 have arrived, the last 6 go to pending_.
            if (received.size() >= end + 4 + length) {
                pending_ = received.substr(end + 4 + length);
                received.resize(end + 4 + length);
                return received;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Checked after the search above, so a complete reply that is already buffered is still
        // returned once the connection has closed.
        if (closed_ || left.count() <= 0) return received;
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return received;
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            return received;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace ht::test
