// One HTTP request: a GET, or a POST of a form, with request headers in the order set. It is an asynchronous
// operation that a routine awaits (`co_await *request`). Destroying it cancels the transfer; it never calls
// anything back, so a routine whose host is gone simply frees it.
#pragma once

#include <memory>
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
    /// Why the request failed ("" on success): the transfer's error, or "HTTP error 404" for a status of 400 or above.
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }

    struct Transfer;  // the libcurl side, in the .cpp

private:
    enum class State { Idle, Running, Done };
    WebRequest(std::string method, std::string url, HttpForm form);
    void Finish(int curlCode, const char* curlMessage);
    void Fail(std::string error);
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
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace ht
