// One HTTP request: a GET, or a POST of a form, with request headers in the order set. A failure's error text
// is a sentence the player may read (an HTTP status says what it means). It is an asynchronous
// operation that a routine awaits (`co_await *request`). Destroying it cancels the transfer; it never calls
// anything back, so a routine whose host is gone simply frees it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TimedRoutine.h"
#include "platform/net/HttpForm.h"

namespace ht {

class WebRequest : public AsyncOperation {
public:
    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, HttpForm form);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Which redirects a request follows: none (a redirect is a failure), or only those to an https address or
    /// to this machine. A GET follows secure ones, a POST none (a 302 would turn it into a GET).
    enum class Redirects { None, SecureOnly };
    void SetRedirects(Redirects redirects) { redirects_ = redirects; }

    /// Adds a request header (before Send). Headers go out in the order added.
    void SetRequestHeader(std::string name, std::string value);
    /// Starts the transfer; it advances with HttpClient::Poll. A request that cannot start is done at once, failed.
    void Send();

    bool IsDone() const override { return state_ == State::Done; }
    /// Done, a reply arrived and its status is below 400.
    bool Succeeded() const { return IsDone() && error_.empty(); }
    /// The HTTP status of the reply, 0 when none arrived.
    long ResponseCode() const { return responseCode_; }
    /// The reply body as it arrived (possibly only part of it after a failure).
    const std::string& Text() const { return body_; }
    /// Why the request failed ("" on success): the transfer's error, or for a status of 400 or above a sentence
    /// saying what it means ("The server has nothing at this address (HTTP error 404).").
    const std::string& Error() const { return error_; }
    /// The address the reply came from (after any redirect followed).
    const std::string& Url() const { return url_; }
    /// The time the reply's `Date` header gives, in seconds since 1970 (UTC); none without a readable one.
    std::optional<std::int64_t> ServerDate() const { return serverDate_; }

    /// Whether a host name is this machine (plain http is allowed to it).
    static bool IsLoopbackHost(const std::string& host);

    struct Transfer;  // the libcurl side, in the .cpp

private:
    enum class State { Idle, Running, Done };
    WebRequest(std::string method, std::string url, HttpForm form);
    void Start();
    void Finish(int curlCode, const char* curlMessage);
    void Fail(std::string error);
    bool FollowRedirect();
    friend class HttpClient;
    friend struct Transfer;

    std::string method_;
    std::string url_;
    HttpForm form_;
    std::vector<std::pair<std::string, std::string>> headers_;
    State state_ = State::Idle;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
    Redirects redirects_;
    int redirectsFollowed_ = 0;
    std::optional<std::int64_t> serverDate_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace ht
