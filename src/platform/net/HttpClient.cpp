/*
 * Runs web requests on one shared libcurl multi handle, without blocking the caller. Send sets up
 * a transfer and lists the request as running; after that nothing moves unless Poll is called
 * again and again. During Poll libcurl hands the reply to WriteBody and ReadHeader, which enforce
 * the size limits, and each completed transfer goes to Finish. Finish ends the request with a
 * reply or an error text, or lets FollowRedirect start it afresh at another address. The shared
 * list of running requests holds plain pointers, so a request takes itself off when it finishes or
 * is destroyed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <string_view>
#include <unordered_set>

#include "platform/net/WebRequest.h"

#ifndef HT_CA_BUNDLE
#define HT_CA_BUNDLE ""
#endif

namespace ht {

// What one attempt needs while libcurl works on it; a redirect gets a new one, with its counters
// back at zero. It owns the three libcurl objects, while body and date point into the request that
// owns the transfer.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string* body = nullptr;  // where the reply goes
    std::size_t maxBody = 0;
    bool tooLarge = false;
    std::optional<std::int64_t>* date = nullptr;  // the reply's Date header
    std::size_t headerBytes = 0;
    std::size_t maxHeaderBytes = 0;
    bool headersTooLarge = false;
    bool headersDone = false;

    ~Transfer() {
        // The easy handle goes first, because it still refers to the form and the header list.
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

struct Multi {
    CURLM* handle = nullptr;
    // Requests not owned here; one is listed exactly while its easy handle is in the multi handle.
    std::unordered_set<WebRequest*> running;
};

Multi& TheMulti() {
    static Multi multi = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Multi m;
        m.handle = curl_multi_init();
        // Requests beyond this wait for a free connection rather than crowd the server (which may cap them).
        curl_multi_setopt(m.handle, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        return m;
    }();
    return multi;
}

}  // namespace

// Start reads these settings for each transfer, so a change made through the reference counts from
// the next one on.
HttpSettings& HttpClient::Settings() {
    static HttpSettings settings = [] {
        HttpSettings s;
        s.caBundle = HT_CA_BUNDLE;
        return s;
    }();
    return settings;
}

std::size_t HttpClient::InFlight() { return TheMulti().running.size(); }

// Does whatever work is ready and returns without waiting for the network. Finish may add a new
// transfer to the same multi handle from inside the loop, when it follows a redirect.
void HttpClient::Poll() {
    Multi& multi = TheMulti();
    if (multi.running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi.handle, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        // Copied out now, since the message does not outlive the removal of its handle in Finish.
        const CURLcode code = message->data.result;
        if (request && multi.running.count(request)) request->Finish(code, curl_easy_strerror(code));
    }
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, HttpForm form) {
    return std::unique_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(form)));
}

// The redirect rule is read from method_, as the parameter has been moved from by then; method_
// must therefore stay declared before redirects_.
WebRequest::WebRequest(std::string method, std::string url, HttpForm form)
    : method_(std::move(method)), url_(std::move(url)), form_(std::move(form)),
      redirects_(method_ == "GET" ? Redirects::SecureOnly : Redirects::None) {}

bool WebRequest::IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "[::1]" || host == "::1";
}

WebRequest::~WebRequest() {
    // A request dropped while it runs (its routine's host is gone) leaves the transfer at once, unanswered.
    Multi& multi = TheMulti();
    // The erase succeeds only for a request still running, so one that Finish has already taken
    // out is not removed twice. The handle has to leave the multi handle before transfer_ frees
    // it.
    if (transfer_ && multi.running.erase(this)) curl_multi_remove_handle(multi.handle, transfer_->easy);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
}

namespace {

// Checks before it appends, so the body never grows past the limit: with a limit of 100 and 90
// bytes held, a piece of 20 is refused whole. The flag tells Finish why libcurl reports a failed
// write.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<WebRequest::Transfer*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->maxBody) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// Counts the reply's headers (a server that sends megabytes of them is cut off) and keeps its Date.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<WebRequest::Transfer*>(user);
    const std::size_t n = size * count;
    // Adds up over all the replies of one transfer, a 100 Continue included.
    sink->headerBytes += n;
    if (sink->headerBytes > sink->maxHeaderBytes) {
        sink->headersTooLarge = true;
        return 0;  // aborts the transfer
    }
    std::string_view line(data, n);
    if (line == "\r\n" || line == "\n") sink->headersDone = true;
    if (line.rfind("HTTP/", 0) == 0) {  // a new reply (after a 100 Continue or a redirect)
        sink->headersDone = false;
        sink->date->reset();
    }
    if (line.size() > 5 && (line[0] == 'D' || line[0] == 'd') && (line.substr(1, 4) == "ate:" || line.substr(1, 4) == "ATE:")) {
        const std::string value(line.substr(5));
        const time_t when = curl_getdate(value.c_str(), nullptr);
        // A date that cannot be read gives -1 and leaves the field as it was.
        if (when != -1) *sink->date = static_cast<std::int64_t>(when);
    }
    return n;
}

// What an HTTP status means, for the player: the reply's body is not read (it may be anything).
std::string StatusText(long code) {
    // Single codes are tested before the general 5xx case: 503 gets its own text, 501 the general
    // one, and 403 falls through to the last.
    const std::string status = " (HTTP error " + std::to_string(code) + ")";
    if (code == 413) return "This is too large for the server to accept" + status + ".";
    if (code == 429) return "The server is busy: try again in a minute" + status + ".";
    if (code == 500) return "The server ran into a problem: try again later" + status + ".";
    if (code == 502 || code == 503 || code == 504)
        return "The server is not available right now: try again later" + status + ".";
    if (code == 404) return "The server has nothing at this address" + status + ".";
    if (code >= 500) return "The server failed" + status + ".";
    return "The server refused the request" + status + ".";
}

// Joins the fields as name=value with & between them, escaping both sides so that their own signs
// cannot split a field: a = "x y" and b = "1&2" give a=x%20y&b=1%262.
std::string UrlEncoded(CURL* easy, const HttpForm& form) {
    std::string out;
    for (const HttpForm::Part& part : form.parts()) {
        char* name = curl_easy_escape(easy, part.name.data(), static_cast<int>(part.name.size()));
        char* value = curl_easy_escape(easy, part.value.data(), static_cast<int>(part.value.size()));
        if (!out.empty()) out += '&';
        out += name ? name : "";
        out += '=';
        out += value ? value : "";
        curl_free(name);
        curl_free(value);
    }
    return out;
}

}  // namespace

// A request goes out once; a second call, while it runs or after it is done, does nothing.
void WebRequest::Send() {
    if (state_ != State::Idle) return;
    Start();
}

// Builds the transfer from the request's present address and method, for Send and again for each
// redirect. It leaves the request either Running or, through Fail, Done with an error.
void WebRequest::Start() {
    const HttpSettings& settings = HttpClient::Settings();
    Multi& multi = TheMulti();
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.easy = curl_easy_init();
    if (!t.easy) return Fail("the HTTP client could not start a transfer");

    t.body = &body_;
    t.maxBody = settings.maxBodyBytes;
    t.date = &serverDate_;
    t.maxHeaderBytes = settings.maxHeaderBytes;

    curl_easy_setopt(t.easy, CURLOPT_URL, url_.c_str());
    // Poll gets from the finished handle back to its request through this pointer, so the request
    // must stay at the same address while it runs.
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are looked at here, one by one (FollowRedirect), never followed by libcurl on its own.
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundle.empty()) curl_easy_setopt(t.easy, CURLOPT_CAINFO, settings.caBundle.c_str());
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    if (settings.totalTimeoutMs > 0) curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds);
    // Lets libcurl give up early when the announced length is already too large; WriteBody catches
    // a reply that announces none.
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);

    for (const auto& [name, value] : headers_) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip before a large upload
    // libcurl keeps the list without copying it, so it lives in the transfer until the handle is
    // gone.
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);

    if (method_ == "POST") {
        if (form_.HasFile()) {
            t.mime = curl_mime_init(t.easy);
            for (const HttpForm::Part& part : form_.parts()) {
                curl_mimepart* p = curl_mime_addpart(t.mime);
                curl_mime_name(p, part.name.c_str());
                curl_mime_data(p, part.value.data(), part.value.size());
                if (part.isFile) {
                    curl_mime_filename(p, part.fileName.c_str());
                    curl_mime_type(p, part.contentType.c_str());
                }
            }
            curl_easy_setopt(t.easy, CURLOPT_MIMEPOST, t.mime);
        } else {
            const std::string body = UrlEncoded(t.easy, form_);
            // The size is set first because the next option copies that many bytes, and the copy
            // is needed as body ends with this block.
            curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    } else {
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(multi.handle, t.easy) != CURLM_OK) return Fail("the HTTP client could not queue a transfer");
    multi.running.insert(this);
    state_ = State::Running;
}

// For failures before the request is listed as running, so there is nothing to take off the list.
void WebRequest::Fail(std::string error) {
    error_ = std::move(error);
    state_ = State::Done;
}

// Takes the request off the multi handle first, so that a redirect can start again from a clean
// state. Done is set early, and FollowRedirect changes it back when the request goes on.
void WebRequest::Finish(int curlCode, const char* curlMessage) {
    Multi& multi = TheMulti();
    multi.running.erase(this);
    curl_multi_remove_handle(multi.handle, transfer_->easy);
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    state_ = State::Done;
    const Transfer& t = *transfer_;
    // The size flags come before the general error, because an abort by a callback reaches here as
    // a mere write failure.
    if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        error_ = "the reply is larger than " + std::to_string(HttpClient::Settings().maxBodyBytes) + " bytes";
    } else if (t.headersTooLarge || (curlCode == CURLE_OUT_OF_MEMORY && !t.headersDone)) {
        // libcurl itself stops at one header line over 100 KB, calling it "Out of memory".
        error_ = "the reply's headers are larger than " + std::to_string(t.maxHeaderBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        error_ = curlMessage;
        if (t.errorBuffer[0]) error_ += std::string(": ") + t.errorBuffer;
    } else if (responseCode_ >= 300 && responseCode_ < 400 && FollowRedirect()) {
        // FollowRedirect has replaced the transfer, so t must not be used any more.
        return;
    } else if (responseCode_ >= 400) {
        // A refused redirect does not come here, so the error text FollowRedirect set stands.
        error_ = StatusText(responseCode_);
    }
}

// A 3xx reply that names where to go: followed when this request follows such a redirect, otherwise a failure
// (a lab call's form is never sent elsewhere). True when the request goes on at the new address.
bool WebRequest::FollowRedirect() {
    char* location = nullptr;
    curl_easy_getinfo(transfer_->easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return false;  // nowhere to go: the reply is what it is
    // Copied because the text belongs to the easy handle, which is freed below before the new
    // start.
    const std::string target = location;
    const std::string code = " (HTTP " + std::to_string(responseCode_) + ")";
    if (redirects_ == Redirects::None) {
        error_ = "The server sent the request elsewhere" + code + "; it was not followed.";
        return false;
    }
    CURLU* url = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(url, CURLUPART_URL, target.c_str(), 0) == CURLUE_OK) {
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(url, CURLUPART_HOST, &host, 0);
    }
    // An address that cannot be parsed leaves both empty, and so is refused as not secure.
    std::string schemeText = scheme ? scheme : "", hostText = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(url);
    // IsLoopbackHost compares lower-case text, and a server may write LOCALHOST.
    for (char& c : hostText) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool secure = schemeText == "https" || (schemeText == "http" && IsLoopbackHost(hostText));
    if (!secure) {
        error_ = "The server sent the request to an address that is not secure" + code + "; it was not followed.";
        return false;
    }
    // The count belongs to the request and lasts across transfers: with a limit of 3, the fourth
    // redirect fails.
    if (redirectsFollowed_ >= HttpClient::Settings().maxRedirects) {
        error_ = "The server sent the request elsewhere too many times" + code + ".";
        return false;
    }
    ++redirectsFollowed_;
    url_ = target;
    method_ = "GET";
    // Otherwise the redirect's own page would stand in front of the final reply.
    body_.clear();
    responseCode_ = 0;
    transfer_.reset();
    state_ = State::Idle;
    Start();
    // Also true when Start failed at once: the request is then Done with its error already set,
    // and Finish has nothing to add.
    return true;
}

}  // namespace ht
