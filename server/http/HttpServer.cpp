/*
 * Serves HTTP/1.x over non-blocking sockets with a few I/O threads, each with its own epoll set,
 * and a separate pool for slow work. An I/O thread accepts a connection and keeps it for life:
 * bytes gather in a buffer, pass through the head and body readers to the handler, and the reply
 * goes out from the same thread. Work that a handler postpones crosses to the pool through a
 * locked queue and returns through the worker's own list and eventfd. Connection counts and body
 * memory are shared by the threads. Closed connections are freed at the end of an event round, so
 * pointers stay valid within it.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "HttpRequestParser.h"

namespace ht::http {

namespace {

using Clock = std::chrono::steady_clock;

// Scans in order, so with the entries {a,1} and {a,2} the name "a" finds "1". The pointer leads
// into the caller's vector and lasts until that changes; nullptr means the name is absent, which
// differs from a present but empty value.
const std::string* FindValue(const std::vector<std::pair<std::string, std::string>>& values, std::string_view name,
                             bool ignoreCase) {
    for (const auto& [key, value] : values) {
        if (ignoreCase ? EqualsIgnoringCase(key, name) : key == name) return &value;
    }
    return nullptr;
}

HttpResponse PlainError(int code, const std::string& message) { return HttpResponse::Text(code, message + "\n"); }

// Codes outside the table get a phrase by range: 206 gives "OK", 409 gives "Error" and 502 gives
// "Server Error".
const char* Reason(int code) {
    switch (code) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return code < 300 ? "OK" : code < 500 ? "Error" : "Server Error";
    }
}

// How much of a refused request's body is read and dropped so that its client hears the refusal.
constexpr std::size_t kDrainBytes = 16 * 1024 * 1024;
// Connections refused over a connection limit still get their 503; beyond this many at once they are closed.
constexpr unsigned kMaxRefusing = 256;
// The size of a worker's receive buffer, and also the cap on what is reserved for a body before
// its bytes arrive (see ReadHead).
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

const std::string* HttpRequest::Query(std::string_view name) const { return FindValue(query, name, false); }
const std::string* HttpRequest::Header(std::string_view name) const { return FindValue(headers, name, true); }
const std::string* HttpRequest::Field(std::string_view name) const { return FindValue(fields, name, false); }
const HttpFile* HttpRequest::File(std::string_view name) const {
    // The lookup key has to be a std::string, hence the copy. The result points into `files` and
    // lives no longer than the request.
    auto it = files.find(std::string(name));
    return it == files.end() ? nullptr : &it->second;
}

// The object owns its descriptor. A reply being sent holds a shared_ptr to it, so the file stays
// open until the last such reply lets go.
HttpFileBody::~HttpFileBody() {
    if (fd >= 0) ::close(fd);
}

// Gives nullptr both when the file cannot be opened and when it is not a regular file; a
// directory, for one, opens read-only without an error.
std::shared_ptr<const HttpFileBody> HttpFileBody::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The check asks the open descriptor and not the path, so type and size belong to the file
    // that will be sent even if the path is replaced meanwhile. The size is fixed here and becomes
    // the reply's Content-Length.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<const HttpFileBody>(fd, static_cast<std::uint64_t>(info.st_size));
}

// A response should fill one of the three sources. The order here must agree with Write, which
// sends the in-memory bytes first and counts them in the same `bodySent` that serves as the file's
// offset.
std::uint64_t HttpResponse::BodySize() const {
    if (file) return file->size;
    if (sharedBody) return sharedBody->size();
    return body.size();
}

HttpResponse HttpResponse::Text(int code, std::string body) {
    HttpResponse response;
    response.code = code;
    response.body = std::move(body);
    return response;
}
HttpResponse HttpResponse::Json(int code, std::string body) {
    HttpResponse response = Text(code, std::move(body));
    response.contentType = "application/json; charset=utf-8";
    return response;
}
HttpResponse HttpResponse::Html(int code, std::string body) {
    HttpResponse response = Text(code, std::move(body));
    response.contentType = "text/html; charset=utf-8";
    return response;
}
// The response carries nothing but the function. Dispatch sees `later` set, queues it, and a work
// thread's result is what the client receives.
HttpResponse HttpResponse::Later(std::function<HttpResponse()> work) {
    HttpResponse response;
    response.later = std::move(work);
    return response;
}

struct Worker;

// One client connection, owned by the I/O thread that accepted it. It goes from reading a request's head to
// its body, to the handler (or the slow work), to writing the reply, and then back to waiting for the next
// request, or lingers a moment before it closes.
struct Connection {
    // The state decides what an epoll event means (OnEvent), whether buffered bytes are used
    // (Process) and what a passed deadline does (Expire). Lingering is final: nothing leads from
    // it back to Head.
    enum class State { Head, Body, Working, Writing, Lingering };

    int fd = -1;
    std::string address;
    bool countedForAddress = false;  // holds a place under the per-address limit (refused ones do not)
    State state = State::Head;
    uint32_t events = 0;  // what epoll watches for now
    // Set through SetDeadline, which also tells the worker when to look; a bare assignment could
    // be noticed late.
    Clock::time_point deadline = Clock::time_point::max();
    Clock::time_point phaseStart;

    std::string in;  // received and not yet used
    // The parser's resume point inside `in`. It has to return to 0 whenever the front of `in` is
    // cut off for a new head.
    std::size_t scanned = 0;
    // Separates an idle connection from one in the middle of a head: the first has the idle
    // timeout and is closed silently, the second has the head timeout and is answered with 408.
    bool headStarted = false;

    // The request being read or answered.
    std::unique_ptr<HttpRequest> request;
    BodyFraming framing = BodyFraming::None;
    std::uint64_t contentLength = 0;
    ChunkedDecoder chunked;
    // Kept apart from the string's capacity so that FinishRequest gives back exactly what GrowBody
    // took.
    std::size_t bodyAccounted = 0;  // bytes of the memory budget this request holds
    std::uint64_t bodyReceived = 0;  // bytes of the body's current stretch (see ReadBody)
    bool keepAlive = true;
    bool http10 = false;  // an HTTP/1.0 client keeps its connection only when the reply says so
    bool headOnly = false;
    bool working = false;     // its slow work runs: the object must live until the work is back
    bool gone = false;        // the socket is closed already; freed when the work is back
    bool inputClosed = false;  // the peer sent its last byte

    // The reply being written.
    std::string outHead;
    std::size_t headSent = 0;
    std::string ownBody;
    std::shared_ptr<const std::string> sharedBody;
    std::shared_ptr<const HttpFileBody> file;
    // Counts body bytes from whichever source the reply uses; for a file it is also the next
    // offset to send from.
    std::uint64_t bodySent = 0;
    // May be set before Respond to force a close. Respond adds its own reasons, and once true it
    // stays true for the connection.
    bool closeAfterReply = false;
    // Bytes thrown away while lingering, held against kDrainBytes.
    std::size_t drained = 0;
    Clock::time_point lingerEnd;

    std::string_view BodyView() const {
        if (sharedBody) return *sharedBody;
        return ownBody;
    }
};

// One postponed answer on its round trip. A unique_ptr hands it from the I/O thread to the queue,
// to a work thread and back through Worker::done, so one thread at a time owns it. `connection` is
// a bare pointer that the work thread never follows; the `working` flag keeps its target alive.
struct WorkItem {
    Worker* worker = nullptr;
    Connection* connection = nullptr;
    std::function<HttpResponse()> work;
    HttpResponse result;
};

// Belongs to its own I/O thread while that runs, and so needs no locks, except for `done`, which
// work threads fill under `doneMutex`, and `wake`, which they and Stop write to.
struct Worker {
    HttpServer::Impl* impl = nullptr;
    int epoll = -1;
    int wake = -1;  // an eventfd: stop, or slow work is back
    std::thread thread;
    // Keyed by address so that a pointer coming out of epoll can be looked up before it is
    // followed.
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections;
    std::vector<Connection*> dead;  // closed during this round of events; freed after it
    // No later than the earliest deadline, but possibly earlier: SetDeadline only lowers it, and
    // Expire works out the true value.
    Clock::time_point nextScan = Clock::time_point::max();
    // Shared by the worker's connections, which is fine because Read copies out what it keeps
    // before it returns.
    std::vector<char> buffer = std::vector<char>(kReadChunk);

    std::mutex doneMutex;
    std::vector<std::unique_ptr<WorkItem>> done;

    std::time_t dateSecond = 0;
    std::string date;

    // Formats the date once a second and reuses the text for the other replies of that second. The
    // cache has no lock: it is for the worker's own thread.
    const std::string& Date() {
        std::time_t now = std::time(nullptr);
        if (now != dateSecond) {
            dateSecond = now;
            std::tm utc{};
            gmtime_r(&now, &utc);
            char text[64];
            std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
            date = text;
        }
        return date;
    }
};

// What the threads share. The counters are atomics; `addressMutex` guards `perAddress`, and
// `workMutex` guards `queue` and `workStopping`. No code path here holds two of the mutexes at
// once.
struct HttpServer::Impl {
    HttpServer* owner = nullptr;
    const HttpServerOptions& options() const { return owner->options_; }

    int listenFd = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::vector<std::unique_ptr<Worker>> workers;
    // Only the addresses of the two tags matter, never their values: they let Run tell these
    // descriptors from a Connection pointer in epoll's user data.
    char listenTag = 0;  // epoll's mark for the listening socket
    char wakeTag = 0;    // and for a worker's eventfd

    std::mutex addressMutex;
    std::unordered_map<std::string, unsigned> perAddress;
    // Connections admitted under the limits. Those being turned away are counted in `refusing`
    // instead, and `countedForAddress` tells Close which counter to lower.
    std::atomic<unsigned> open{0};
    std::atomic<unsigned> refusing{0};
    // Bytes of request bodies reserved across the I/O threads, held under maxBodyMemory by
    // GrowBody.
    std::atomic<std::size_t> bodyMemory{0};

    std::mutex workMutex;
    std::condition_variable workReady;
    std::deque<std::unique_ptr<WorkItem>> queue;
    bool workStopping = false;
    std::vector<std::thread> workThreads;

    void Run(Worker& worker);
    void Accept(Worker& worker);
    void Refuse(Worker& worker, int fd, const std::string& address, int code, const std::string& message);
    void Add(Worker& worker, std::unique_ptr<Connection> connection);
    void OnEvent(Worker& worker, Connection& c, uint32_t events);
    void Read(Worker& worker, Connection& c);
    void Process(Worker& worker, Connection& c);
    bool ReadHead(Worker& worker, Connection& c);
    bool ReadBody(Worker& worker, Connection& c);
    bool GrowBody(Connection& c, std::size_t more);
    void Dispatch(Worker& worker, Connection& c);
    void Respond(Worker& worker, Connection& c, HttpResponse response);
    void RefuseRequest(Worker& worker, Connection& c, int code, const std::string& message);
    bool Write(Connection& c);  // false: the socket is full for now (or broke: then c is lingering or closing)
    void AfterReply(Worker& worker, Connection& c);
    void StartLinger(Worker& worker, Connection& c);
    void FinishRequest(Connection& c);
    void Close(Worker& worker, Connection& c);
    void Watch(Worker& worker, Connection& c, uint32_t events);
    void SetDeadline(Worker& worker, Connection& c, Clock::time_point deadline);
    void Expire(Worker& worker, Clock::time_point now);
    void CollectDone(Worker& worker);
    void WorkLoop();
    HttpResponse Error(int code, const std::string& message) const;
    HttpResponse CallHandler(const HttpRequest& request) const;
};

// Called from I/O threads and from work threads alike, so a custom `errorResponse` must bear being
// run by several threads at once.
HttpResponse HttpServer::Impl::Error(int code, const std::string& message) const {
    const auto& make = options().errorResponse;
    return make ? make(code, message) : PlainError(code, message);
}

// Runs on the calling I/O thread, and the handler may be running on the other ones at the same
// moment. An exception leaving Run would end the process, so what the handler throws becomes a
// 500.
HttpResponse HttpServer::Impl::CallHandler(const HttpRequest& request) const {
    try {
        return owner->handler_(request);
    } catch (const std::exception&) {
        return Error(500, "Internal error");
    } catch (...) {
        return Error(500, "Internal error");
    }
}

namespace {

// The text is the key of the per-address limit as well as the request's remote address. An IPv4
// client mapped into IPv6 is written in its IPv4 form, from the last 4 of the 16 bytes, so both
// forms share one count. Another address family gives an empty text.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);  // an IPv4 client on a dual-stack socket
        } else {
            inet_ntop(AF_INET6, &v6, text, sizeof text);
        }
    }
    return text;
}

std::string ReplyHead(const HttpResponse& response, std::uint64_t bodySize, bool close, const std::string& date,
                      bool sayKeepAlive = false) {
    std::string head;
    head.reserve(256);
    head += "HTTP/1.1 ";
    head += std::to_string(response.code);
    head += ' ';
    head += Reason(response.code);
    head += "\r\n";
    if (!response.contentType.empty()) {
        head += "Content-Type: ";
        head += response.contentType;
        head += "\r\n";
    }
    // `bodySize` is passed in because a HEAD reply announces the length of a body that Write then
    // leaves out.
    head += "Content-Length: ";
    head += std::to_string(bodySize);
    head += "\r\nDate: ";
    head += date;
    head += "\r\n";
    for (const auto& [name, value] : response.headers) {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    // HTTP/1.1 keeps a connection open unless told otherwise, so the keep-alive line is needed
    // just for HTTP/1.0 clients, which assume the opposite.
    if (close) head += "Connection: close\r\n";
    if (!close && sayKeepAlive) head += "Connection: keep-alive\r\n";
    head += "\r\n";
    return head;
}

// The reply to a connection refused before it sent anything, written at once (it fits any socket buffer).
void SendWhole(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // The sockets are non-blocking: a full buffer ends the attempt here rather than holding up
        // the worker's other connections.
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// A write that broke because the peer left raises SIGPIPE for sendfile; the I/O threads block it, and this
// takes the pending one away.
void ClearPendingSigpipe() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    timespec zero{};
    // With a zero timeout the call takes a pending SIGPIPE and returns its number, or fails at
    // once when none is left. This works because Run has blocked the signal in the thread.
    while (sigtimedwait(&pipe, nullptr, &zero) > 0) {
    }
}

}  // namespace

void HttpServer::Impl::Watch(Worker& worker, Connection& c, uint32_t events) {
    // An unchanged mask saves a system call. A gone connection must not get through: its
    // descriptor is closed, and the number may already belong to another one.
    if (c.events == events || c.gone) return;
    epoll_event event{};
    event.events = events;
    event.data.ptr = &c;
    epoll_ctl(worker.epoll, EPOLL_CTL_MOD, c.fd, &event);
    c.events = events;
}

void HttpServer::Impl::SetDeadline(Worker& worker, Connection& c, Clock::time_point deadline) {
    c.deadline = deadline;
    // A deadline moved later leaves `nextScan` alone. If the sole connection goes from second 5 to
    // second 30, Expire still runs at 5, finds nothing due and sets 30. That costs one idle scan
    // but spares a search on every change.
    if (deadline < worker.nextScan) worker.nextScan = deadline;
}

// Takes ownership in either outcome. On failure the connection is closed but stays in memory until
// the round ends, so a caller may hold a reference across the call and must check `gone` after it.
void HttpServer::Impl::Add(Worker& worker, std::unique_ptr<Connection> connection) {
    Connection& c = *connection;
    int one = 1;
    // Without this the last small piece of a reply could wait for the peer to acknowledge the
    // earlier ones.
    setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    epoll_event event{};
    c.events = event.events = EPOLLIN | EPOLLRDHUP;
    event.data.ptr = &c;
    if (epoll_ctl(worker.epoll, EPOLL_CTL_ADD, c.fd, &event) != 0) {
        // It goes into the map even though it failed, because the map is what owns it until Run
        // clears `dead`.
        worker.connections.emplace(&c, std::move(connection));
        Close(worker, c);
        return;
    }
    worker.connections.emplace(&c, std::move(connection));
}

// The connection skips the request states: the answer is sent straight away and it starts to
// linger. Lingering matters because closing a socket with unread input can reset it, and the
// client might then lose the 503.
void HttpServer::Impl::Refuse(Worker& worker, int fd, const std::string& address, int code, const std::string& message) {
    if (refusing.load() >= kMaxRefusing) {
        ::close(fd);
        return;
    }
    refusing.fetch_add(1);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->address = address;
    Connection& c = *connection;
    Add(worker, std::move(connection));
    if (!c.gone) {
        HttpResponse response = Error(code, message);
        // The length is taken from the same string that is sent after the head.
        SendWhole(fd, ReplyHead(response, response.body.size(), true, worker.Date()) + response.body);
        StartLinger(worker, c);
    }
}

void HttpServer::Impl::Accept(Worker& worker) {
    const HttpServerOptions& o = options();
    // At most 64 per event, so that a rush of new clients does not starve the connections already
    // open. The listening socket stays readable, so epoll reports it again for the rest.
    for (int i = 0; i < 64; ++i) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN: another thread took it, or none is left
        std::string text = AddressText(address);
        if (open.load() >= o.maxConnections) {
            Refuse(worker, fd, text, 503, "Too many connections, try again later");
            continue;
        }
        bool allowed = false;
        {
            // The check and the increment share one lock, so two threads accepting from the same
            // address cannot both take its last place.
            std::lock_guard lock(addressMutex);
            unsigned& count = perAddress[text];
            if (count < o.maxConnectionsPerAddress) {
                ++count;
                allowed = true;
            }
        }
        if (!allowed) {
            Refuse(worker, fd, text, 503, "Too many connections from this address, try again later");
            continue;
        }
        open.fetch_add(1);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->address = std::move(text);
        connection->countedForAddress = true;
        Connection& c = *connection;
        Add(worker, std::move(connection));
        // A client that connects and sends nothing is held for the idle timeout, just like one
        // between two requests.
        if (!c.gone) SetDeadline(worker, c, Clock::now() + o.idleTimeout);
    }
}

// Closes the socket at once but frees the object in stages. While slow work runs, the connection
// is merely marked gone; CollectDone clears `working` and calls this a second time, which skips
// the socket and counters and queues the object for freeing.
void HttpServer::Impl::Close(Worker& worker, Connection& c) {
    FinishRequest(c);
    if (!c.gone) {
        ::close(c.fd);  // also leaves the epoll set
        c.gone = true;
        if (c.countedForAddress) {
            std::lock_guard lock(addressMutex);
            auto it = perAddress.find(c.address);
            // Entries at zero are removed, or the map would keep one for every address that ever
            // connected.
            if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
            open.fetch_sub(1);
        } else {
            refusing.fetch_sub(1);
        }
    }
    // Not erased here, since callers up the stack and later events of the same round may still
    // refer to it.
    if (!c.working) worker.dead.push_back(&c);
}

// Returns the request's memory and resets the body reader for the next one. It does nothing while
// slow work runs, and a later call after the work is back does the job, so calling it repeatedly
// is harmless.
void HttpServer::Impl::FinishRequest(Connection& c) {
    if (c.working) return;  // the slow work still reads the request
    if (c.bodyAccounted > 0) {
        // Lowered by the recorded amount, which is then zeroed so that a second call cannot return
        // it twice.
        bodyMemory.fetch_sub(c.bodyAccounted);
        c.bodyAccounted = 0;
    }
    c.request.reset();
    c.framing = BodyFraming::None;
    c.contentLength = 0;
    c.bodyReceived = 0;
    c.chunked = ChunkedDecoder();
}

// Ends the sending side, then lets Read discard input until the peer closes, too much has arrived
// or the linger time is up. The peer sees the end of the reply while its unread bytes are still
// being taken in.
void HttpServer::Impl::StartLinger(Worker& worker, Connection& c) {
    FinishRequest(c);
    c.state = Connection::State::Lingering;
    c.in.clear();
    c.in.shrink_to_fit();
    // The peer has sent everything or the socket broke, so there is nothing to wait for. Write
    // sets the flag on an error precisely to arrive here.
    if (c.inputClosed) {
        Close(worker, c);
        return;
    }
    shutdown(c.fd, SHUT_WR);
    c.lingerEnd = Clock::now() + options().lingerTimeout;
    Watch(worker, c, EPOLLIN | EPOLLRDHUP);
    SetDeadline(worker, c, c.lingerEnd);
}

// Sends until the reply is complete or the socket is full, and can be called again to go on from
// `headSent` and `bodySent`. True means there is nothing more to send: either it all went out or
// the socket failed, in which case the two flags it sets make AfterReply close the connection.
bool HttpServer::Impl::Write(Connection& c) {
    for (;;) {
        std::string_view body = c.headOnly ? std::string_view() : c.BodyView();
        std::size_t headLeft = c.outHead.size() - c.headSent;
        // The minimum guards the subtraction. With a file, `bodySent` runs past the empty
        // in-memory body: at 5000 bytes sent this is 0 - min(5000, 0) = 0 and not a huge unsigned
        // number.
        std::size_t bodyLeft = body.size() - static_cast<std::size_t>(std::min<std::uint64_t>(c.bodySent, body.size()));
        if (headLeft > 0 || bodyLeft > 0) {
            iovec parts[2];
            // Head and body go out in one call, so a small reply need not be split into two
            // packets.
            int count = 0;
            if (headLeft > 0) parts[count++] = {const_cast<char*>(c.outHead.data() + c.headSent), headLeft};
            if (bodyLeft > 0) parts[count++] = {const_cast<char*>(body.data() + c.bodySent), bodyLeft};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = static_cast<std::size_t>(count);
            // A file follows: let the kernel join the head to its first bytes.
            int flags = MSG_NOSIGNAL | (c.file && !c.headOnly ? MSG_MORE : 0);
            ssize_t n = sendmsg(c.fd, &message, flags);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
                if (errno == EINTR) continue;
                c.closeAfterReply = true;
                c.inputClosed = true;
                return true;
            }
            std::size_t sent = static_cast<std::size_t>(n);
            // The bytes sent count towards the head first. With 200 head bytes left and 1500 sent,
            // the head advances by 200 and the body by 1300.
            std::size_t toHead = std::min(sent, headLeft);
            c.headSent += toHead;
            c.bodySent += sent - toHead;
            continue;
        }
        if (c.file && !c.headOnly && c.bodySent < c.file->size) {
            // sendfile reads at this offset and leaves the descriptor's own position alone, so
            // several connections can send the same open file at once.
            off_t offset = static_cast<off_t>(c.bodySent);
            ssize_t n = sendfile(c.fd, c.file->fd, &offset, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                                c.file->size - c.bodySent, 1u << 30)));
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
                if (errno == EINTR) continue;
                if (errno == EPIPE) ClearPendingSigpipe();
                c.closeAfterReply = true;
                c.inputClosed = true;
                return true;
            }
            if (n == 0) {  // the file shrank under us: the reply cannot be finished
                c.closeAfterReply = true;
                c.inputClosed = true;
                return true;
            }
            c.bodySent += static_cast<std::uint64_t>(n);
            continue;
        }
        return true;
    }
}

// Fixes the reply's head and takes over its body, then tries to send at once; epoll is asked for
// EPOLLOUT only if the socket fills up. When it returns, the connection may already be waiting for
// the next request, lingering or gone.
void HttpServer::Impl::Respond(Worker& worker, Connection& c, HttpResponse response) {
    // Measured before the body is moved out of `response` below.
    std::uint64_t size = response.BodySize();
    // Decided before the head is written, because the head has to announce the close.
    bool close = c.closeAfterReply || !c.keepAlive || stopping.load();
    c.closeAfterReply = close;
    c.outHead = ReplyHead(response, size, close, worker.Date(), c.http10);
    c.headSent = 0;
    c.bodySent = 0;
    c.ownBody = std::move(response.body);
    c.sharedBody = std::move(response.sharedBody);
    c.file = std::move(response.file);
    c.state = Connection::State::Writing;
    if (Write(c)) {
        AfterReply(worker, c);
        return;
    }
    // The client reads its reply at the least rate, or the connection is closed.
    const HttpServerOptions& o = options();
    // In milliseconds, the time the whole reply needs at the least rate. A reply of 1,000,000
    // bytes at a rate of 1000 gets 1,000,000 ms on top of the body timeout. The maximum avoids
    // dividing by a rate of 0.
    auto allowance = std::chrono::milliseconds(static_cast<std::int64_t>((size + c.outHead.size()) * 1000 /
                                                                         std::max<std::size_t>(1, o.minBodyRate)));
    SetDeadline(worker, c, Clock::now() + o.bodyTimeout + allowance);
    Watch(worker, c, EPOLLOUT | (c.inputClosed ? 0u : uint32_t{EPOLLRDHUP}));
}

// Releases the reply and its request, then either starts the close or makes the connection ready
// for another head. Bytes already in `in` are left there, so a caller that keeps the connection
// has to run Process to find a pipelined request, for which no new event need come.
void HttpServer::Impl::AfterReply(Worker& worker, Connection& c) {
    c.outHead.clear();
    c.ownBody.clear();
    c.ownBody.shrink_to_fit();
    c.sharedBody.reset();
    c.file.reset();
    FinishRequest(c);
    if (c.closeAfterReply || c.inputClosed) {
        StartLinger(worker, c);
        return;
    }
    c.state = Connection::State::Head;
    c.headStarted = false;
    c.scanned = 0;
    Watch(worker, c, EPOLLIN | EPOLLRDHUP);
    SetDeadline(worker, c, Clock::now() + options().idleTimeout);
}

void HttpServer::Impl::RefuseRequest(Worker& worker, Connection& c, int code, const std::string& message) {
    // Set first, since Respond reads it to choose the "Connection: close" line. An error after a
    // fully read body goes to Respond directly and can keep the connection.
    c.closeAfterReply = true;
    Respond(worker, c, Error(code, message));
}

// Reserves budget first and memory second, so that a false return leaves the body as it was. The
// size doubles but never passes a known Content-Length. For 100000 bytes, 65536 are reserved at
// the start; when 70000 are needed, doubling gives 131072, cut to 100000, and the budget is
// charged the missing 34464.
bool HttpServer::Impl::GrowBody(Connection& c, std::size_t more) {
    std::string& body = c.request->body;
    std::size_t need = body.size() + more;
    // Room in the string is not enough: the capacity must be paid for too. An empty string may
    // have some capacity of its own before anything was charged.
    if (need <= body.capacity() && c.bodyAccounted >= body.capacity()) return true;
    std::size_t target = std::max(need, body.capacity() * 2);
    if (c.framing == BodyFraming::Length) target = std::min<std::uint64_t>(std::max<std::uint64_t>(need, target), c.contentLength);
    target = std::max(target, need);
    std::size_t extra = target > c.bodyAccounted ? target - c.bodyAccounted : 0;
    // Adds first and checks afterwards, so threads growing at the same time see each other's
    // share. Whoever goes over the limit takes its own share back.
    std::size_t held = bodyMemory.fetch_add(extra) + extra;
    if (held > options().maxBodyMemory) {
        bodyMemory.fetch_sub(extra);
        return false;
    }
    c.bodyAccounted += extra;
    body.reserve(target);
    return true;
}

// Both readers answer true when the connection moved on (to a body, a reply, the next request) and false when
// they wait for more bytes.
bool HttpServer::Impl::ReadHead(Worker& worker, Connection& c) {
    const HttpServerOptions& o = options();
    if (!c.headStarted) {
        // Blank lines between requests are allowed.
        std::size_t blank = 0;
        while (blank + 1 < c.in.size() && c.in[blank] == '\r' && c.in[blank + 1] == '\n') blank += 2;
        if (blank > 0) c.in.erase(0, blank);
        // A lone "\r" may be half of another blank line. The head has not started, so the idle
        // deadline stays in force.
        if (c.in.empty() || c.in == "\r") return false;
        c.headStarted = true;
        // Set once per head and not moved by further bytes, so sending a head slowly gains no
        // time.
        SetDeadline(worker, c, Clock::now() + o.headTimeout);
    }
    HeadLimits limits{o.maxRequestLineBytes, o.connectionMemory, 100};
    HeadParse parse = ParseRequestHead(c.in, c.scanned, limits);
    if (parse.status == HeadParse::Status::Incomplete) return false;
    if (parse.status == HeadParse::Status::Refused) {
        RefuseRequest(worker, c, parse.refusal.code, parse.refusal.message);
        return true;
    }
    // What stays in `in` is the start of the body, or the next request when there is no body.
    c.in.erase(0, parse.headBytes);
    c.scanned = 0;
    RequestHead& head = parse.head;
    c.request = std::make_unique<HttpRequest>();
    HttpRequest& request = *c.request;
    request.method = std::move(head.method);
    request.path = std::move(head.path);
    request.query = std::move(head.query);
    request.headers = std::move(head.headers);
    request.remoteAddress = c.address;
    c.keepAlive = head.keepAlive;
    c.http10 = head.minorVersion == 0;
    c.headOnly = request.method == "HEAD";
    c.framing = head.framing;
    c.contentLength = head.contentLength;
    c.bodyReceived = 0;

    if (c.framing == BodyFraming::None) {
        Dispatch(worker, c);
        return true;
    }
    // A declared length over the limit is refused before any memory is reserved for it. A chunked
    // body declares none and is measured in ReadBody.
    if (c.framing == BodyFraming::Length && c.contentLength > o.maxBodyBytes) {
        RefuseRequest(worker, c, 413, "Request too large");
        return true;
    }
    // A large Content-Length is not taken at its word: 300 reserves 300 bytes, 10,000,000 reserves
    // 65536, and a chunked body starts with 16384. The rest is charged as bytes arrive.
    std::size_t first = c.framing == BodyFraming::Length
                            ? static_cast<std::size_t>(std::min<std::uint64_t>(c.contentLength, kReadChunk))
                            : kReadChunk / 4;
    if (!GrowBody(c, first)) {
        RefuseRequest(worker, c, 503, "Server busy, try again later");
        return true;
    }
    // Sent after the size and memory checks, so a client that waits for it hears a refusal before
    // it uploads. If body bytes are already here, the client did not wait and needs no prompt.
    if (head.expectContinue && c.in.empty()) SendWhole(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
    c.state = Connection::State::Body;
    c.phaseStart = Clock::now();
    SetDeadline(worker, c, c.phaseStart + o.bodyTimeout);
    return true;
}

bool HttpServer::Impl::ReadBody(Worker& worker, Connection& c) {
    const HttpServerOptions& o = options();
    std::string& body = c.request->body;
    bool complete = false;
    std::size_t used = 0;
    if (c.framing == BodyFraming::Length) {
        // Takes no more than this body's share. With a length of 1000, 900 bytes held and 250
        // buffered, 100 are used and 150 stay for the next request.
        used = static_cast<std::size_t>(std::min<std::uint64_t>(c.contentLength - body.size(), c.in.size()));
        if (!GrowBody(c, used)) {
            RefuseRequest(worker, c, 503, "Server busy, try again later");
            return true;
        }
        body.append(c.in, 0, used);
        complete = body.size() == c.contentLength;
    } else {
        // Decoded bytes never outnumber the encoded ones.
        if (!GrowBody(c, c.in.size())) {
            RefuseRequest(worker, c, 503, "Server busy, try again later");
            return true;
        }
        ChunkedDecoder::Status status = c.chunked.Feed(c.in, body, used);
        if (status == ChunkedDecoder::Status::Refused) {
            RefuseRequest(worker, c, 400, "Malformed chunked body");
            return true;
        }
        if (body.size() > o.maxBodyBytes) {
            RefuseRequest(worker, c, 413, "Request too large");
            return true;
        }
        complete = status == ChunkedDecoder::Status::Done;
    }
    // Removed before Dispatch, because after the reply Process reads `in` as the next request.
    // `body` must not be touched after Dispatch either, since the request may be freed by then.
    c.in.erase(0, used);
    if (complete) {
        Dispatch(worker, c);
        return true;
    }
    // Every stretch of the body timeout must bring its share at the least rate: a fast start earns no credit
    // for a stall after it (an upload sent but for its last bytes would otherwise hold its memory for an hour).
    c.bodyReceived += used;
    // At a rate of 1000 bytes a second and a timeout of 10000 ms the share is 10000 bytes. The
    // least value of 1 means that even with a rate of 0 a stretch must bring something before the
    // deadline moves.
    const std::uint64_t share = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(o.minBodyRate) * static_cast<std::uint64_t>(o.bodyTimeout.count()) / 1000);
    if (c.bodyReceived >= share) {
        c.bodyReceived = 0;
        c.phaseStart = Clock::now();
        SetDeadline(worker, c, c.phaseStart + o.bodyTimeout);
    }
    return false;
}

// Called once the body is complete. It parses forms, runs the handler and either answers or queues
// the slow work. The handler holds up this worker's other connections while it runs, so lengthy
// work belongs in HttpResponse::Later.
void HttpServer::Impl::Dispatch(Worker& worker, Connection& c) {
    HttpRequest& request = *c.request;
    const HttpServerOptions& o = options();
    if (const std::string* type = request.Header("Content-Type"); type != nullptr && IsForm(*type)) {
        std::optional<HttpRefusal> refusal =
            ParseForm(*type, request.body, FormLimits{o.maxFieldBytes, o.maxFileBytes, o.maxFields}, request);
        request.body.clear();
        request.body.shrink_to_fit();  // the parsed copy stays under the request's share of the budget
        if (refusal) {
            // The whole body was read: the connection can go on.
            Respond(worker, c, Error(refusal->code, refusal->message));
            return;
        }
    }
    HttpResponse response = CallHandler(request);
    if (!response.later) {
        Respond(worker, c, std::move(response));
        return;
    }
    auto item = std::make_unique<WorkItem>();
    item->worker = &worker;
    item->connection = &c;
    item->work = std::move(response.later);
    {
        std::lock_guard lock(workMutex);
        // A full queue answers 503 at once instead of letting waiting requests and their bodies
        // pile up.
        if (!workStopping && queue.size() < o.maxQueuedWork) {
            queue.push_back(std::move(item));
            workReady.notify_one();
        }
    }
    // `item` is still set exactly when it was not moved into the queue.
    if (item) {
        Respond(worker, c, Error(503, "Server busy, try again later"));
        return;
    }
    // Setting this after the work was queued is not a race: the result is collected by this same
    // thread, which cannot get there before this method returns. From here on the request stays
    // untouched, as the work may refer to it.
    c.working = true;
    c.state = Connection::State::Working;
    // Slow work has no time limit here; Respond sets a deadline again if its reply cannot be sent
    // at once.
    SetDeadline(worker, c, Clock::time_point::max());
    // Only the peer's leaving is of interest while the work runs.
    Watch(worker, c, c.inputClosed ? 0u : uint32_t{EPOLLRDHUP});
}

// Drives the connection as far as the buffered bytes allow. A loop rather than recursion, so many
// pipelined requests in one read do not deepen the stack. It stops when a reader needs more, or
// when a reply, slow work or lingering takes over.
void HttpServer::Impl::Process(Worker& worker, Connection& c) {
    for (;;) {
        if (c.gone) return;
        // Only a connection waiting for a request or its body reads.
        switch (c.state) {
            case Connection::State::Head:
                if (!ReadHead(worker, c)) return;
                break;
            case Connection::State::Body:
                if (c.in.empty() || !ReadBody(worker, c)) return;
                break;
            default: return;
        }
    }
}

void HttpServer::Impl::Read(Worker& worker, Connection& c) {
    // One receive per event. Epoll is level-triggered here, so what does not fit the buffer is
    // reported again and the other connections get their turn in between.
    ssize_t n = recv(c.fd, worker.buffer.data(), worker.buffer.size(), 0);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        Close(worker, c);
        return;
    }
    if (n == 0) {
        // The peer is gone, or will send nothing more: an unfinished request can never finish.
        c.inputClosed = true;
        Close(worker, c);
        return;
    }
    if (c.state == Connection::State::Lingering) {
        c.drained += static_cast<std::size_t>(n);
        // The linger deadline is not extended by input, so both the bytes and the time spent on a
        // refused client are bounded.
        if (c.drained > kDrainBytes) Close(worker, c);
        return;
    }
    c.in.append(worker.buffer.data(), static_cast<std::size_t>(n));
    Process(worker, c);
}

// Translates an event by the connection's state. Errors are handled first because epoll reports
// EPOLLERR and EPOLLHUP even when they were not asked for.
void HttpServer::Impl::OnEvent(Worker& worker, Connection& c, uint32_t events) {
    using State = Connection::State;
    if (c.gone) return;
    if (events & EPOLLERR) {
        Close(worker, c);
        return;
    }
    if (c.state == State::Working) {
        // The client gave up waiting: its socket is freed now, the work's answer dropped when it comes.
        if (events & (EPOLLRDHUP | EPOLLHUP)) Close(worker, c);
        return;
    }
    if (c.state == State::Writing) {
        // Both directions are shut, so no one is left to read the rest of the reply.
        if (events & EPOLLHUP) {
            Close(worker, c);
            return;
        }
        if (events & EPOLLRDHUP) {
            // The reply is still written (the peer may only have closed its side), then the connection closes.
            c.inputClosed = true;
            // EPOLLRDHUP is dropped from the mask because, level-triggered, it would fire again
            // without pause until the reply is done.
            Watch(worker, c, EPOLLOUT);
        }
        if ((events & EPOLLOUT) && Write(c)) {
            AfterReply(worker, c);
            Process(worker, c);  // a pipelined request
        }
        return;
    }
    // A closing peer also goes through Read, which takes the bytes still waiting before it meets
    // the end of input.
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) Read(worker, c);
}

void HttpServer::Impl::Expire(Worker& worker, Clock::time_point now) {
    using State = Connection::State;
    Clock::time_point next = Clock::time_point::max();
    std::vector<Connection*> due;
    for (auto& [pointer, connection] : worker.connections) {
        if (connection->gone) continue;
        if (connection->deadline <= now) {
            due.push_back(pointer);
        } else {
            next = std::min(next, connection->deadline);
        }
    }
    // Stored before the loop below, since a 408 that cannot be sent at once sets a new deadline,
    // which may have to lower this value.
    worker.nextScan = next;
    for (Connection* c : due) {
        switch (c->state) {
            case State::Head:
                if (c->headStarted) {
                    RefuseRequest(worker, *c, 408, "Request timed out");
                } else {
                    Close(worker, *c);  // idle
                }
                break;
            case State::Body: RefuseRequest(worker, *c, 408, "Request timed out"); break;
            case State::Working: break;
            case State::Writing:
            case State::Lingering: Close(worker, *c); break;
        }
    }
}

void HttpServer::Impl::CollectDone(Worker& worker) {
    std::vector<std::unique_ptr<WorkItem>> done;
    {
        std::lock_guard lock(worker.doneMutex);
        // Swapping keeps the lock short: replies are written without it, and work threads can go
        // on delivering.
        done.swap(worker.done);
    }
    for (auto& item : done) {
        Connection& c = *item->connection;
        // Must come first. While it is set, FinishRequest returns early and Close does not queue
        // the connection for freeing.
        c.working = false;
        if (c.gone) {
            Close(worker, c);  // frees it
            continue;
        }
        Respond(worker, c, std::move(item->result));
        // Input that arrived behind the request has waited in `in` while the work ran.
        Process(worker, c);
    }
}

// One worker's event loop: wait, handle the batch, expire deadlines, then free what was closed.
// Connections are freed here alone while the loop runs, so a reference stays good for the rest of
// its round.
void HttpServer::Impl::Run(Worker& worker) {
    // sendfile to a peer that left raises SIGPIPE; here it stays pending and is cleared (see Write).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    epoll_event events[128];
    while (!stopping.load()) {
        Clock::time_point now = Clock::now();
        int timeout = 1000;
        if (worker.nextScan != Clock::time_point::max()) {
            // The cast rounds down, so 0.4 ms would become 0 and the loop would spin until the
            // deadline; adding 1 makes it 1. A deadline already past is clamped to 0, and the
            // longest wait is one second.
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(worker.nextScan - now).count() + 1;
            timeout = static_cast<int>(std::clamp<std::int64_t>(wait, 0, 1000));
        }
        int count = epoll_wait(worker.epoll, events, 128, timeout);
        for (int i = 0; i < count; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listenTag) {
                Accept(worker);
            } else if (tag == &wakeTag) {
                std::uint64_t value = 0;
                // Reading resets the eventfd, and several signals may have merged into one, so
                // CollectDone takes the whole list. The read comes first: a result added after the
                // list was taken then raises a new event instead of having its signal erased.
                [[maybe_unused]] ssize_t n = ::read(worker.wake, &value, sizeof value);
                CollectDone(worker);
            } else {
                auto* c = static_cast<Connection*>(tag);
                // A connection closed by an earlier event of this batch may still have one here.
                if (worker.connections.contains(c)) OnEvent(worker, *c, events[i].events);
            }
        }
        now = Clock::now();
        if (now >= worker.nextScan) Expire(worker, now);
        for (Connection* c : worker.dead) worker.connections.erase(c);
        worker.dead.clear();
    }
}

// The body of a pool thread. It takes an item, runs it without a lock and hands the result to the
// I/O thread that owns the connection; it never touches the connection itself.
void HttpServer::Impl::WorkLoop() {
    for (;;) {
        std::unique_ptr<WorkItem> item;
        {
            std::unique_lock lock(workMutex);
            workReady.wait(lock, [&] { return workStopping || !queue.empty(); });
            // Checked before the queue, so work still waiting at a stop is dropped rather than
            // run.
            if (workStopping) return;
            item = std::move(queue.front());
            queue.pop_front();
        }
        try {
            item->result = item->work();
        } catch (...) {
            item->result = Error(500, "Internal error");
        }
        // Destroys the function and what it captured on this thread, before the I/O thread gets
        // the item.
        item->work = nullptr;
        Worker& worker = *item->worker;
        {
            std::lock_guard lock(worker.doneMutex);
            // The item belongs to the I/O thread from here on, which is why `worker` was read from
            // it beforehand. The worker itself outlives this use, as Stop joins the pool before it
            // frees the workers.
            worker.done.push_back(std::move(item));
        }
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(worker.wake, &one, sizeof one);
    }
}

HttpServer::HttpServer(HttpServerOptions options, HttpHandler handler)
    : options_(std::move(options)), handler_(std::move(handler)), impl_(std::make_unique<Impl>()) {
    // Impl reaches the options and the handler through this pointer, so the server object must
    // stay where it is.
    impl_->owner = this;
}

HttpServer::~HttpServer() { Stop(); }

// Binds, prepares every worker and only then starts threads, so a failure on the way leaves no
// thread behind. It throws when it cannot listen, and does nothing if the server already listens.
void HttpServer::Start() {
    if (impl_->listenFd >= 0) return;
    sockaddr_storage address{};
    socklen_t addressLength = 0;
    int family = AF_INET;
    // A colon marks an IPv6 address. The host must be numeric, since nothing looks names up:
    // "localhost" throws.
    if (options_.host.find(':') != std::string::npos) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(options_.port);
        if (inet_pton(AF_INET6, options_.host.c_str(), &v6.sin6_addr) != 1) {
            throw std::runtime_error("not an IPv6 address: " + options_.host);
        }
        family = AF_INET6;
        addressLength = sizeof(sockaddr_in6);
    } else {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(options_.port);
        if (inet_pton(AF_INET, options_.host.c_str(), &v4.sin_addr) != 1) {
            throw std::runtime_error("not an IPv4 address: " + options_.host);
        }
        addressLength = sizeof(sockaddr_in);
    }
    int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("cannot make a socket: ") + std::strerror(errno));
    int one = 1;
    // Lets a restarted server bind its port again while old connections still linger in the
    // system.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), addressLength) != 0 || listen(fd, 1024) != 0) {
        // Saved because close may overwrite errno.
        int error = errno;
        ::close(fd);
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " +
                                 std::strerror(error));
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    // With port 0 in the options the system picks one, and this is how Port learns the real
    // number.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    impl_->port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                           : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    // Set before the workers are made, because Stop returns early without it and could not clean
    // up after a failure below.
    impl_->listenFd = fd;
    impl_->stopping = false;
    impl_->workStopping = false;

    unsigned threads = std::max(1u, options_.threads);
    for (unsigned i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->impl = impl_.get();
        worker->epoll = epoll_create1(EPOLL_CLOEXEC);
        worker->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event listenEvent{};
        // The listening socket is in every worker's set; EPOLLEXCLUSIVE keeps a new connection
        // from waking all of them at once.
        listenEvent.events = EPOLLIN | EPOLLEXCLUSIVE;
        listenEvent.data.ptr = &impl_->listenTag;
        epoll_event wakeEvent{};
        wakeEvent.events = EPOLLIN;
        wakeEvent.data.ptr = &impl_->wakeTag;
        if (worker->epoll < 0 || worker->wake < 0 ||
            epoll_ctl(worker->epoll, EPOLL_CTL_ADD, fd, &listenEvent) != 0 ||
            epoll_ctl(worker->epoll, EPOLL_CTL_ADD, worker->wake, &wakeEvent) != 0) {
            if (worker->epoll >= 0) ::close(worker->epoll);
            if (worker->wake >= 0) ::close(worker->wake);
            Stop();
            throw std::runtime_error("cannot poll: " + std::string(std::strerror(errno)));
        }
        impl_->workers.push_back(std::move(worker));
    }
    for (unsigned i = 0; i < std::max(1u, options_.workThreads); ++i) {
        impl_->workThreads.emplace_back([this] { impl_->WorkLoop(); });
    }
    for (auto& worker : impl_->workers) {
        Worker* w = worker.get();
        w->thread = std::thread([this, w] { impl_->Run(*w); });
    }
}

// Stops in a fixed order: I/O threads, then the pool, then connections and descriptors. It waits
// for slow work that is already running and cuts off replies not yet fully sent. It must not be
// called from a handler or from slow work, which would make a thread join itself. A second call
// finds no listening socket and returns.
void HttpServer::Stop() {
    Impl& impl = *impl_;
    if (impl.listenFd < 0) return;
    impl.stopping = true;
    for (auto& worker : impl.workers) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(worker->wake, &one, sizeof one);
    }
    for (auto& worker : impl.workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    {
        // The I/O threads have ended, so nothing can be queued after this clear. The flag is set
        // under the lock so that a pool thread about to wait cannot miss it.
        std::lock_guard lock(impl.workMutex);
        impl.workStopping = true;
        impl.queue.clear();
    }
    impl.workReady.notify_all();
    for (auto& thread : impl.workThreads) thread.join();
    impl.workThreads.clear();
    for (auto& worker : impl.workers) {
        for (auto& [pointer, connection] : worker->connections) {
            if (!connection->gone) ::close(connection->fd);
            // Done for gone connections too: one closed during slow work still holds its share of
            // the budget.
            if (connection->bodyAccounted > 0) impl.bodyMemory.fetch_sub(connection->bodyAccounted);
        }
        worker->connections.clear();
        ::close(worker->epoll);
        ::close(worker->wake);
    }
    impl.workers.clear();
    impl.perAddress.clear();
    impl.open = 0;
    impl.refusing = 0;
    ::close(impl.listenFd);
    impl.listenFd = -1;
}

// Zero before the first Start, and afterwards the port last bound, even once stopped.
uint16_t HttpServer::Port() const { return impl_->port; }

std::size_t HttpServer::BodyMemory() const { return impl_->bodyMemory.load(); }

std::string HttpServer::BaseUrl(const std::string& host, uint16_t port) {
    bool v6 = host.find(':') != std::string::npos;
    // An IPv6 address needs brackets, as its colons could not otherwise be told from the one
    // before the port.
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

}  // namespace ht::http
