#include "HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace ht::http {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

const std::string* FindValue(const std::vector<std::pair<std::string, std::string>>& values, std::string_view name,
                             bool ignoreCase) {
    for (const auto& [key, value] : values) {
        if (ignoreCase ? EqualsIgnoringCase(key, name) : key == name) return &value;
    }
    return nullptr;
}

HttpResponse PlainError(int code, const std::string& message) { return HttpResponse::Text(code, message + "\n"); }

}  // namespace

const std::string* HttpRequest::Query(std::string_view name) const { return FindValue(query, name, false); }
const std::string* HttpRequest::Header(std::string_view name) const { return FindValue(headers, name, true); }
const std::string* HttpRequest::Field(std::string_view name) const { return FindValue(fields, name, false); }
const HttpFile* HttpRequest::File(std::string_view name) const {
    auto it = files.find(std::string(name));
    return it == files.end() ? nullptr : &it->second;
}

HttpResponse HttpResponse::Text(int code, std::string body) {
    return {code, "text/plain; charset=utf-8", std::move(body), {}};
}
HttpResponse HttpResponse::Json(int code, std::string body) {
    return {code, "application/json; charset=utf-8", std::move(body), {}};
}
HttpResponse HttpResponse::Html(int code, std::string body) {
    return {code, "text/html; charset=utf-8", std::move(body), {}};
}

// One request on its way in: created on the first call for a connection's request, deleted when
// libmicrohttpd reports the request completed.
struct PendingRequest {
    HttpRequest request;
    const HttpServerOptions* options = nullptr;
    MHD_PostProcessor* form = nullptr;
    std::size_t received = 0;
    int failCode = 0;  // set once a limit is exceeded or the form is broken; the rest of the body is dropped
    std::string failMessage;
    bool answered = false;  // a response is queued already

    ~PendingRequest() {
        if (form != nullptr) MHD_destroy_post_processor(form);
    }
    void Fail(int code, std::string message) {
        if (failCode != 0) return;
        failCode = code;
        failMessage = std::move(message);
    }
};

// How much of a refused request's body is read and dropped so that its client hears the refusal.
constexpr std::size_t kDrainBytes = 16 * 1024 * 1024;

// A refused request whose declared body is small enough to drain.
bool Drainable(const PendingRequest& pending) {
    const std::string* length = pending.request.Header("Content-Length");
    if (length == nullptr) return false;
    unsigned long long declared = 0;
    auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), declared);
    return error == std::errc() && end == length->data() + length->size() && declared <= kDrainBytes;
}

struct HttpServer::Impl {
    HttpServer* owner = nullptr;
    MHD_Daemon* daemon = nullptr;
    uint16_t port = 0;

    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char* uploadData, size_t* uploadSize, void** state);
    static void OnCompleted(void* cls, MHD_Connection* connection, void** state, MHD_RequestTerminationCode code);
    static MHD_Result OnFormPart(void* cls, MHD_ValueKind kind, const char* key, const char* fileName,
                                 const char* contentType, const char* transferEncoding, const char* data,
                                 uint64_t offset, size_t size);
    static MHD_Result CollectValue(void* cls, MHD_ValueKind kind, const char* key, const char* value);

    PendingRequest* Begin(MHD_Connection* connection, const char* url, const char* method);
    void Receive(PendingRequest& pending, const char* data, std::size_t size);
    HttpResponse Finish(PendingRequest& pending);
    HttpResponse Error(int code, const std::string& message) const;
    static MHD_Result Send(MHD_Connection* connection, HttpResponse response);
};

MHD_Result HttpServer::Impl::CollectValue(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* values = static_cast<std::vector<std::pair<std::string, std::string>>*>(cls);
    values->emplace_back(key != nullptr ? key : "", value != nullptr ? value : "");
    return MHD_YES;
}

MHD_Result HttpServer::Impl::OnFormPart(void* cls, MHD_ValueKind, const char* key, const char* fileName,
                                        const char* contentType, const char*, const char* data, uint64_t offset,
                                        size_t size) {
    auto& pending = *static_cast<PendingRequest*>(cls);
    if (pending.failCode != 0) return MHD_NO;
    std::string name = key != nullptr ? key : "";
    HttpRequest& request = pending.request;
    bool startsPart = offset == 0 && (fileName == nullptr || !request.files.contains(name));
    if (startsPart && request.fields.size() + request.files.size() >= pending.options->maxFields) {
        pending.Fail(413, "Too many form fields");
        return MHD_NO;
    }
    if (fileName != nullptr) {
        HttpFile& file = request.files[name];
        if (offset == 0) {
            file = HttpFile{fileName, contentType != nullptr ? contentType : "", {}};
        }
        if (file.data.size() + size > pending.options->maxFileBytes) {
            pending.Fail(413, "File too large");
            return MHD_NO;
        }
        file.data.append(data, size);
        return MHD_YES;
    }
    // libmicrohttpd hands a long value over in pieces; a piece at offset 0 starts a new field.
    if (offset == 0 || request.fields.empty() || request.fields.back().first != name) {
        request.fields.emplace_back(name, std::string());
    }
    std::string& value = request.fields.back().second;
    if (value.size() + size > pending.options->maxFieldBytes) {
        pending.Fail(413, "Field too large: " + name);
        return MHD_NO;
    }
    value.append(data, size);
    return MHD_YES;
}

PendingRequest* HttpServer::Impl::Begin(MHD_Connection* connection, const char* url, const char* method) {
    auto pending = std::make_unique<PendingRequest>();
    pending->options = &owner->options_;
    HttpRequest& request = pending->request;
    request.method = method;
    request.path = url;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &Impl::CollectValue, &request.headers);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &Impl::CollectValue, &request.query);

    if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        info != nullptr && info->client_addr != nullptr) {
        char text[INET6_ADDRSTRLEN] = {};
        const sockaddr* address = info->client_addr;
        if (address->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
        } else if (address->sa_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
        }
        request.remoteAddress = text;
    }

    // Refuse a body that announces itself as too large before any of it is read.
    if (const std::string* length = request.Header("Content-Length")) {
        unsigned long long declared = 0;
        auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), declared);
        if (error == std::errc() && declared > owner->options_.maxBodyBytes) pending->Fail(413, "Request too large");
    }
    const std::string* type = request.Header("Content-Type");
    if (pending->failCode == 0 && type != nullptr &&
        (StartsWithIgnoringCase(*type, "application/x-www-form-urlencoded") ||
         StartsWithIgnoringCase(*type, "multipart/form-data"))) {
        pending->form = MHD_create_post_processor(connection, 16 * 1024, &Impl::OnFormPart, pending.get());
        if (pending->form == nullptr) pending->Fail(400, "Malformed form");
    }
    return pending.release();
}

void HttpServer::Impl::Receive(PendingRequest& pending, const char* data, std::size_t size) {
    pending.received += size;
    if (pending.failCode != 0) return;  // refused already: the rest is dropped
    if (pending.received > owner->options_.maxBodyBytes) {
        pending.Fail(413, "Request too large");
    } else if (pending.form != nullptr) {
        if (MHD_post_process(pending.form, data, size) != MHD_YES) pending.Fail(400, "Malformed form");
    } else {
        pending.request.body.append(data, size);
    }
}

HttpResponse HttpServer::Impl::Finish(PendingRequest& pending) {
    if (pending.form != nullptr && pending.failCode == 0) {
        // Destroying the processor flushes the last field; it answers MHD_NO for a truncated form.
        MHD_Result complete = MHD_destroy_post_processor(pending.form);
        pending.form = nullptr;
        if (complete != MHD_YES) pending.Fail(400, "Malformed form");
    }
    if (pending.failCode != 0) return Error(pending.failCode, pending.failMessage);
    try {
        return owner->handler_(pending.request);
    } catch (const std::exception&) {
        return Error(500, "Internal error");
    } catch (...) {
        return Error(500, "Internal error");
    }
}

HttpResponse HttpServer::Impl::Error(int code, const std::string& message) const {
    const auto& make = owner->options_.errorResponse;
    return make ? make(code, message) : PlainError(code, message);
}

MHD_Result HttpServer::Impl::Send(MHD_Connection* connection, HttpResponse response) {
    auto* body = new std::string(std::move(response.body));
    MHD_Response* reply = MHD_create_response_from_buffer_with_free_callback_cls(
        body->size(), body->data(), [](void* owned) { delete static_cast<std::string*>(owned); }, body);
    if (reply == nullptr) {
        delete body;
        return MHD_NO;
    }
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
    for (const auto& [name, value] : response.headers) MHD_add_response_header(reply, name.c_str(), value.c_str());
    MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.code), reply);
    MHD_destroy_response(reply);
    return queued;
}

MHD_Result HttpServer::Impl::OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                       const char*, const char* uploadData, size_t* uploadSize, void** state) {
    auto& self = *static_cast<Impl*>(cls);
    auto* pending = static_cast<PendingRequest*>(*state);
    auto answer = [&](HttpResponse response) {
        pending->answered = true;
        return Send(connection, std::move(response));
    };
    if (pending == nullptr) {
        *state = pending = self.Begin(connection, url, method);
        // Over a limit already. A body of a size we are willing to drain is read and dropped before the refusal
        // goes out: closing a connection with unread bytes resets it, and the client would lose the answer. A
        // larger one is answered at once and the connection closed.
        if (pending->failCode != 0 && !Drainable(*pending))
            return answer(self.Error(pending->failCode, pending->failMessage));
        return MHD_YES;
    }
    if (pending->answered) {
        *uploadSize = 0;
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        self.Receive(*pending, uploadData, *uploadSize);
        *uploadSize = 0;
        // libmicrohttpd cannot answer in the middle of a body: the rest of a failed request is read and
        // dropped, up to what we drain; past that the connection is closed.
        if (pending->received > std::max(self.owner->options_.maxBodyBytes, kDrainBytes)) return MHD_NO;
        return MHD_YES;
    }
    return answer(self.Finish(*pending));
}

void HttpServer::Impl::OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<PendingRequest*>(*state);
    *state = nullptr;
}

HttpServer::HttpServer(HttpServerOptions options, HttpHandler handler)
    : options_(std::move(options)), handler_(std::move(handler)), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
    if (impl_->daemon != nullptr) return;
    sockaddr_storage address{};
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG;
    if (options_.host.find(':') != std::string::npos) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(options_.port);
        if (inet_pton(AF_INET6, options_.host.c_str(), &v6.sin6_addr) != 1) {
            throw std::runtime_error("not an IPv6 address: " + options_.host);
        }
        flags |= MHD_USE_IPv6;
    } else {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(options_.port);
        if (inet_pton(AF_INET, options_.host.c_str(), &v4.sin_addr) != 1) {
            throw std::runtime_error("not an IPv4 address: " + options_.host);
        }
    }
    unsigned threads = std::max(1u, options_.threads);
    impl_->daemon = MHD_start_daemon(
        flags, options_.port, nullptr, nullptr, &Impl::OnRequest, impl_.get(),
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::OnCompleted, impl_.get(),
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned int>(threads),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned int>(options_.maxConnections),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned int>(options_.maxConnectionsPerAddress),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(options_.connectionMemory),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned int>(options_.idleTimeout.count()),
        MHD_OPTION_END);
    if (impl_->daemon == nullptr) {
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_BIND_PORT);
    impl_->port = info != nullptr ? info->port : options_.port;
}

void HttpServer::Stop() {
    if (impl_->daemon == nullptr) return;
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
}

uint16_t HttpServer::Port() const { return impl_->port; }

std::string HttpServer::BaseUrl(const std::string& host, uint16_t port) {
    bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

}  // namespace ht::http
