// The HTTP server under the attacks a public server meets: framing that lies or is ambiguous, heads and bodies
// trickled a byte at a time, bodies that never end, peers that leave half-way, too many connections from one
// address, uploads stalled to hold memory, and slow work that must not keep the other requests waiting. Every
// refusal is one reply, in the JSON the errorResponse makes, and the deadlines are short so that this stays
// quick.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpClient.h"
#include "http/HttpServer.h"

namespace {

using ht::http::HttpRequest;
using ht::http::HttpResponse;
using ht::http::HttpServer;
using ht::http::HttpServerOptions;
using namespace ht::test;
using namespace std::chrono_literals;

HttpServerOptions ShortDeadlines() {
    HttpServerOptions options;
    options.threads = 2;
    options.headTimeout = 300ms;
    options.bodyTimeout = 300ms;
    options.minBodyRate = 1000;
    options.idleTimeout = 5s;  // far longer than any wait below: a connection it closes was closed too late
    options.lingerTimeout = 300ms;
    options.connectionMemory = 4096;
    options.maxRequestLineBytes = 1024;
    options.maxBodyBytes = 64 * 1024;
    options.errorResponse = [](int code, const std::string& message) {
        return HttpResponse::Json(code, R"({"status":"error","message":")" + message + "\"}");
    };
    return options;
}

HttpResponse Echo(const HttpRequest& request) {
    return HttpResponse::Text(200, "ok " + request.method + " " + std::to_string(request.body.size()) + " " +
                                       request.body);
}

int StatusOf(const std::string& reply) {
    return reply.starts_with("HTTP/1.1 ") && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The bytes of `text` one by one.
std::vector<std::string> Trickle(const std::string& text) {
    std::vector<std::string> steps;
    for (char c : text) steps.emplace_back(1, c);
    return steps;
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

struct AttackCase {
    const char* name;
    std::vector<std::string> steps;  // sent one after the other, `pause` apart
    std::chrono::milliseconds pause;
    bool closeWrite;    // the client then closes its side
    int code;           // the one reply expected, 0 for none
    const char* part;   // in its body
    bool closed;        // the server closes the connection (at once, well before the idle time-out)
};

std::ostream& operator<<(std::ostream& out, const AttackCase& c) { return out << c.name; }

const std::string kPost = "POST /x HTTP/1.1\r\nHost: lab\r\n";

std::vector<AttackCase> AttackCases() {
    const std::string pad = "X-Pad: " + std::string(40, 'p') + "\r\n";
    return {
        // The framing: every ambiguity a proxy in front could read otherwise is refused, once.
        {"TwoContentLengths", {kPost + "Content-Length: 3\r\nContent-Length: 30\r\n\r\nabc"}, 0ms, false, 400,
         "Invalid Content-Length", true},
        {"ContentLengthListThatDisagrees", {kPost + "Content-Length: 3, 4\r\n\r\nabc"}, 0ms, false, 400,
         "Invalid Content-Length", true},
        {"HugeContentLength", {kPost + "Content-Length: 100000000000000000000000\r\n\r\nabc"}, 0ms, false, 400,
         "Invalid Content-Length", true},
        {"NegativeContentLength", {kPost + "Content-Length: -5\r\n\r\nabc"}, 0ms, false, 400,
         "Invalid Content-Length", true},
        {"GzipTransferEncoding", {kPost + "Transfer-Encoding: gzip\r\n\r\nabc"}, 0ms, false, 501,
         "Transfer-Encoding not supported", true},
        {"GzipThenChunked", {kPost + "Transfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"}, 0ms, false,
         501, "Transfer-Encoding not supported", true},
        {"ChunkedAndContentLength", {kPost + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\nabc"}, 0ms,
         false, 400, "Both Content-Length and Transfer-Encoding", true},
        {"BodyOverTheLimit", {kPost + "Content-Length: 70000\r\n\r\n" + std::string(70000, 'b')}, 0ms, false, 413,
         "Request too large", true},
        {"BrokenChunkSize", {kPost + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"}, 0ms, false, 400,
         "Malformed chunked body", true},
        // Heads the server will not read.
        {"LongRequestLine", {"GET /" + std::string(2000, 'x') + " HTTP/1.1\r\nHost: lab\r\n\r\n"}, 0ms, false, 414,
         "Request line too long", true},
        {"LongHeaders", {"GET /x HTTP/1.1\r\nX-Big: " + std::string(5000, 'h') + "\r\n\r\n"}, 0ms, false, 431,
         "Request headers too large", true},
        {"NulInAHeader", {std::string("GET /x HTTP/1.1\r\nX-A: a\0b\r\n\r\n", 29)}, 0ms, false, 400,
         "NUL byte in the request head", true},
        {"FoldedHeader", {"GET /x HTTP/1.1\r\nX-A: a\r\n b\r\n\r\n"}, 0ms, false, 400, "Folded header line", true},
        {"Http2Preface", {"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"}, 0ms, false, 505, "HTTP version not supported",
         true},
        // Slow clients: the whole request has its deadlines, whatever trickles in.
        {"HeadTrickled", Trickle("GET /x HTTP/1.1\r\nHost: lab\r\n" + pad + pad), 40ms, false, 408,
         "Request timed out", true},
        {"BodyTrickled", Then({kPost + "Content-Length: 1000\r\n\r\n"}, Trickle(std::string(200, 'b'))), 40ms,
         false, 408, "Request timed out", true},
        // A fast start earns no credit for a stall after it.
        {"BodyStalledAfterABurst", {kPost + "Content-Length: 60000\r\n\r\n" + std::string(50000, 'b')}, 0ms, false,
         408, "Request timed out", true},
        {"ChunkedBodyThatNeverEnds",
         Then({kPost + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"}, std::vector<std::string>(200, "1\r\na\r\n")),
         40ms, false, 408, "Request timed out", true},
        // Peers that leave half-way are let go at once.
        {"BodyCutShort", {kPost + "Content-Length: 100\r\n\r\n0123456789"}, 0ms, true, 0, "", true},
        {"HeadNeverFinished", {"GET /x HTTP/1.1\r\nHost: l"}, 0ms, true, 0, "", true},
        // And the ordinary ways, for contrast: answered, the connection kept.
        {"ChunkedBody", {kPost + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n3\r\nabc\r\n0\r\nX-T: 1\r\n\r\n"},
         0ms, false, 200, "ok POST 8 helloabc", false},
        {"LengthBodyInPieces", {kPost + "Content-Length: 6\r\n\r\nab", "cd", "ef"}, 20ms, false, 200, "ok POST 6 abcdef",
         false},
        {"BlankLinesBeforeTheRequest", {"\r\n\r\nGET /x HTTP/1.1\r\nHost: lab\r\n\r\n"}, 0ms, false, 200, "ok GET 0",
         false},
        {"Http10KeepAlive", {"GET /x HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"}, 0ms, false, 200,
         "Connection: keep-alive", false},
        {"Http10Closes", {"GET /x HTTP/1.0\r\n\r\n"}, 0ms, false, 200, "Connection: close", true},
    };
}

class HttpAttackTest : public ::testing::TestWithParam<AttackCase> {
protected:
    static void SetUpTestSuite() {
        server_ = new HttpServer(ShortDeadlines(), &Echo);
        server_->Start();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static HttpServer* server_;
};

HttpServer* HttpAttackTest::server_ = nullptr;

TEST_P(HttpAttackTest, IsAnsweredOnceAndClosedWhenItMustBe) {
    const AttackCase& c = GetParam();
    RawClient client(server_->Port());
    std::string received;
    for (const std::string& step : c.steps) {
        if (!client.Send(step)) break;
        if (c.pause.count() > 0) received += client.Read(c.pause);
        if (client.ClosedByServer()) break;
    }
    if (c.closeWrite) client.CloseWrite();
    // A second is far beyond every deadline of the server and far below its idle time-out.
    received += c.closed ? client.Read(1000ms) : client.ReadReply(1000ms);
    if (c.code == 0) {
        EXPECT_EQ(received, "");
    } else {
        EXPECT_EQ(StatusOf(received), c.code) << received.substr(0, 300);
        EXPECT_EQ(Count(received, "HTTP/1.1 "), 1u) << received.substr(0, 300);
        EXPECT_NE(received.find(c.part), std::string::npos) << received.substr(0, 300);
        if (c.code >= 400) {
            EXPECT_NE(received.find("Content-Type: application/json"), std::string::npos);
        }
    }
    EXPECT_EQ(client.ClosedByServer(), c.closed);
    if (!c.closed) {
        EXPECT_EQ(received.find("Connection: close"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Attacks, HttpAttackTest, ::testing::ValuesIn(AttackCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpServerProtocolTest, PipelinedRequestsAndExpectContinueAreAnsweredInOrder) {
    HttpServer server(ShortDeadlines(), &Echo);
    server.Start();
    RawClient client(server.Port());
    ASSERT_TRUE(client.Send("GET /a HTTP/1.1\r\nHost: l\r\n\r\n" + kPost + "Content-Length: 2\r\n\r\nhiHEAD /c HTTP/1.1\r\n\r\n"));
    std::string first = client.ReadReply(2000ms), second = client.ReadReply(2000ms), third = client.ReadReply(2000ms, true);
    EXPECT_TRUE(first.ends_with("ok GET 0 ")) << first;
    EXPECT_TRUE(second.ends_with("ok POST 2 hi")) << second;
    // HEAD: the length of the body that a GET would have, and no body.
    EXPECT_NE(third.find("Content-Length: 10\r\n"), std::string::npos) << third;
    EXPECT_TRUE(third.ends_with("\r\n\r\n")) << third;

    ASSERT_TRUE(client.Send(kPost + "Expect: 100-continue\r\nContent-Length: 3\r\n\r\n"));
    EXPECT_EQ(StatusOf(client.ReadReply(2000ms)), 100);
    ASSERT_TRUE(client.Send("abc"));
    EXPECT_TRUE(client.ReadReply(2000ms).ends_with("ok POST 3 abc"));
    EXPECT_FALSE(client.ClosedByServer());
}

// The per-address limit answers the connection over it, and a peer that leaves frees its place at once (not
// at the idle time-out).
TEST(HttpServerConnectionLimitTest, OverTheLimitGets503AndLeftPlacesAreFreedAtOnce) {
    HttpServerOptions options = ShortDeadlines();
    options.maxConnectionsPerAddress = 2;
    HttpServer server(options, &Echo);
    server.Start();
    auto answered = [&] {
        RawClient client(server.Port());
        client.Send("GET /x HTTP/1.1\r\nHost: l\r\n\r\n");
        return StatusOf(client.ReadReply(1000ms));
    };
    {
        RawClient a(server.Port()), b(server.Port());
        ASSERT_TRUE(a.Send("GET /x HTTP/1.1\r\nHost: l\r\n\r\n"));
        ASSERT_EQ(StatusOf(a.ReadReply(1000ms)), 200);  // both are in before the third comes
        ASSERT_TRUE(b.Send("GET /x HTTP/1.1\r\nHost: l\r\n\r\n"));
        ASSERT_EQ(StatusOf(b.ReadReply(1000ms)), 200);
        RawClient third(server.Port());
        std::string refused = third.Read(1000ms);
        EXPECT_EQ(StatusOf(refused), 503) << refused;
        EXPECT_NE(refused.find("Too many connections from this address"), std::string::npos) << refused;
        EXPECT_NE(refused.find("application/json"), std::string::npos);
        EXPECT_TRUE(third.ClosedByServer());
    }
    // Rounds of peers that leave in the middle of a request: each round would lock the address out until the
    // idle time-out if their places were not freed when they left.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            RawClient cut(server.Port()), unfinished(server.Port());
            cut.Send(kPost + "Content-Length: 100\r\n\r\nshort");
            unfinished.Send("GET /x HTTP/1.1\r\nHo");
        }
        int code = 0;
        for (int attempt = 0; attempt < 20 && code != 200; ++attempt) {
            code = answered();
            if (code != 200) std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(code, 200);
    }
}

// Stalled uploads hold what they sent and no more, and all of them together at most the budget; a new one past
// it is refused with a 503 at once, and everything is given back when they go.
TEST(HttpServerMemoryTest, BodiesInFlightStayWithinTheBudget) {
    HttpServerOptions options = ShortDeadlines();
    options.maxBodyMemory = 128 * 1024;
    options.maxBodyBytes = 1024 * 1024;
    options.bodyTimeout = 5s;  // stalled, not slow: the budget is what refuses here
    HttpServer server(options, &Echo);
    server.Start();
    RawClient stalled(server.Port());
    ASSERT_TRUE(stalled.Send(kPost + "Content-Length: 100000\r\n\r\n" + std::string(90000, 'a')));
    for (int i = 0; i < 100 && server.BodyMemory() < 90000; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_GE(server.BodyMemory(), 90000u);
    EXPECT_LE(server.BodyMemory(), 100000u);  // its declared length, not more
    {
        RawClient another(server.Port());
        ASSERT_TRUE(another.Send(kPost + "Content-Length: 100000\r\n\r\n"));
        std::string refused = another.Read(1000ms);
        EXPECT_EQ(StatusOf(refused), 503) << refused;
        EXPECT_NE(refused.find("Server busy"), std::string::npos);
    }
    // A small request still fits.
    RawClient small(server.Port());
    ASSERT_TRUE(small.Send(kPost + "Content-Length: 2\r\n\r\nok"));
    EXPECT_EQ(StatusOf(small.ReadReply(1000ms)), 200);
    stalled.Close();
    for (int i = 0; i < 100 && server.BodyMemory() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.BodyMemory(), 0u);
}

// Slow work runs beside the threads that answer: with one such thread busy for as long as the test likes,
// other requests are answered, the queue's overflow is refused with 503, and the slow replies arrive when done.
TEST(HttpServerSlowWorkTest, SlowWorkNeverKeepsOtherRequestsWaiting) {
    HttpServerOptions options = ShortDeadlines();
    options.threads = 1;
    options.workThreads = 1;
    options.maxQueuedWork = 1;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    HttpServer server(options, [released](const HttpRequest& request) {
        if (request.path != "/slow") return HttpResponse::Text(200, "quick");
        return HttpResponse::Later([released, &request] {
            released.wait();
            return HttpResponse::Text(200, "slow " + *request.Query("n"));
        });
    });
    server.Start();
    RawClient running(server.Port()), waiting(server.Port()), overflow(server.Port());
    ASSERT_TRUE(running.Send("GET /slow?n=1 HTTP/1.1\r\n\r\n"));
    std::this_thread::sleep_for(50ms);  // so that it is the one running
    ASSERT_TRUE(waiting.Send("GET /slow?n=2 HTTP/1.1\r\n\r\n"));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(overflow.Send("GET /slow?n=3 HTTP/1.1\r\n\r\n"));
    std::string refused = overflow.ReadReply(2000ms);
    EXPECT_EQ(StatusOf(refused), 503) << refused;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(server.BaseUrl() + "quick").body, "quick");
    release.set_value();
    EXPECT_TRUE(running.ReadReply(2000ms).ends_with("slow 1"));
    EXPECT_TRUE(waiting.ReadReply(2000ms).ends_with("slow 2"));
}

}  // namespace
