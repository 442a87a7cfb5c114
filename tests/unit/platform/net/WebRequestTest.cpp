// HTTP requests against loopback servers, stepped by the engine's frames.
#include <gtest/gtest.h>

#include <thread>

#include "NetFixture.h"
#include "platform/net/WebRequest.h"

namespace ht::test {
namespace {

// Sends HTTP requests to servers on loopback and checks both what the request reports and what the
// server received. A typical test starts a server, builds a request with Get or Post, lets
// Complete send it and step frames until it is done, and then reads the outcome. StubServer keeps
// the parsed requests for checking, while RawServer answers with fixed bytes or stays silent.
// Tests that need other limits change HttpClient::Settings(), which is shared by all requests,
// before they send.
class WebRequestTest : public NetFixture {
protected:
    // Sends the request and steps frames until it is done.
    void Complete(WebRequest& request) {
        request.Send();
        // A fatal assertion leaves only this helper, so after a request that never finishes the
        // calling test still goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    }
};

TEST_F(WebRequestTest, PostsUrlEncodedFieldsInOrderWithHeadersInOrder) {
    StubServer server(StubServer::Always(200, R"({"status":"ok"})"));
    HttpForm form;
    // The value holds blanks, an ampersand, an equals sign and non-ASCII letters. Sent raw, the
    // "&" would end the field and "co=1" would arrive as a field of its own.
    form.AddField("username", "Ёжик & co=1");
    form.AddField("deviceId", "abc");
    form.AddField("empty", "");
    auto request = WebRequest::Post(server.BaseUrl() + "api/createUser.php", form);
    request->SetRequestHeader("User-Agent", "Mozilla/5.0");
    request->SetRequestHeader("Accept-Language", "en-US,en;q=0.5");
    request->SetRequestHeader("Connection", "keep-alive");
    Complete(*request);

    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"status":"ok"})");
    EXPECT_EQ(request->Error(), "");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/createUser.php");
    // A vector of pairs, not a map, so the comparison also fails when the order changes or when
    // the empty field is dropped.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"username", "Ёжик & co=1"}, {"deviceId", "abc"}, {"empty", ""}};
    EXPECT_EQ(requests[0].fields, fields);
    // Header gives a pointer that is null when the header is absent, so this has to stop the test
    // before the next line dereferences it.
    ASSERT_NE(requests[0].Header("Content-Type"), nullptr);
    EXPECT_EQ(*requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The request carries other headers as well, such as Content-Type, so the three set above are
    // picked out and their order is compared among themselves.
    std::vector<std::string> ours;
    for (const auto& [name, value] : requests[0].headers)
        if (name == "User-Agent" || name == "Accept-Language" || name == "Connection") ours.push_back(name + "=" + value);
    EXPECT_EQ(ours, (std::vector<std::string>{"User-Agent=Mozilla/5.0", "Accept-Language=en-US,en;q=0.5",
                                              "Connection=keep-alive"}));
}

TEST_F(WebRequestTest, MultipartKeepsThePartsInOrderWithTheFilesNameAndType) {
    RawServer server(false, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    HttpForm form;
    form.AddField("animatronicName", "Bert");
    form.AddField("language", "Русский");
    // The length is given because the third byte is zero: built from a plain C string, the content
    // would end after two bytes.
    form.AddFile("file", "animatronicImage.jpg", "image/jpg", std::string("\xFF\xD8\x00\x01", 4));
    auto request = WebRequest::Post(server.BaseUrl() + "up", form);
    Complete(*request);

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "ok");
    const std::string raw = server.Received();
    // The search stops at "boundary=" because the value after it is the client's own choice.
    EXPECT_NE(raw.find("Content-Type: multipart/form-data; boundary="), std::string::npos);
    // The text searched for runs from the part's name over the blank line to the value and its
    // line end, so a changed value or an extra header in between is not found.
    const auto name = raw.find("name=\"animatronicName\"\r\n\r\nBert\r\n");
    const auto language = raw.find("name=\"language\"\r\n\r\nРусский\r\n");
    const auto file = raw.find("name=\"file\"; filename=\"animatronicImage.jpg\"\r\nContent-Type: image/jpg\r\n\r\n" +
                               std::string("\xFF\xD8\x00\x01", 4));
    // These three must be fatal: npos is the largest value there is, so a missing file part would
    // still count as coming after the language below.
    ASSERT_NE(name, std::string::npos) << raw;
    ASSERT_NE(language, std::string::npos) << raw;
    ASSERT_NE(file, std::string::npos) << raw;
    EXPECT_LT(name, language);
    EXPECT_LT(language, file);
}

TEST_F(WebRequestTest, OutcomesOfAGet) {
    struct Case {
        const char* name;
        int code;
        std::string body;
        std::size_t maxBody;
        bool succeeded;
        std::string error;  // a part of the error text
    };
    // 399 and 404 stand on either side of the point where a status becomes a failure. An empty
    // error text in a row means that the request must report no error at all.
    const std::vector<Case> cases = {
        {"a reply", 200, "hello", 1024, true, ""},
        {"just below 400", 399, "odd", 1024, true, ""},
        {"not found", 404, "{\"status\":\"error\"}", 1024, false, "nothing at this address (HTTP error 404)"},
        {"too large", 413, "{\"status\":\"error\"}", 1024, false, "too large for the server to accept"},
        {"busy", 503, "{\"status\":\"error\"}", 1024, false, "not available right now: try again later"},
        {"server error keeps its body", 500, "{\"status\":\"ok\"}", 1024, false, "a problem: try again later"},
        {"a body over the cap", 200, std::string(4096, 'x'), 1024, false, "larger than 1024 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubServer server(StubServer::Always(c.code, c.body));
        // Set before the request is built, and still in force after the case ends, which is why
        // each row brings its own value.
        HttpClient::Settings().maxBodyBytes = c.maxBody;
        auto request = WebRequest::Get(server.BaseUrl() + "x");
        Complete(*request);
        EXPECT_EQ(request->Succeeded(), c.succeeded);
        // The status is reported even when the request fails for another reason: the 4096-byte
        // body fails against a cap of 1024, yet its code stays 200.
        EXPECT_EQ(request->ResponseCode(), c.code);
        // An error reply must keep its body, so it is compared for the failures too. Just the row
        // whose body goes over the cap is left out.
        if (c.succeeded || c.body.size() <= c.maxBody) {
            EXPECT_EQ(request->Text(), c.body);
        }
        if (!c.error.empty()) {
            EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        } else {
            EXPECT_EQ(request->Error(), "");
        }
        EXPECT_EQ(server.Requests().at(0).method, "GET");
    }
}

TEST_F(WebRequestTest, AGetFollowsOnlySecureRedirectsAndAPostNone) {
    // One target serves all the cases and keeps counting its requests, so each case compares with
    // the count taken just before it.
    StubServer target(StubServer::Always(200, "arrived"));
    struct Case {
        const char* name;
        bool post;
        std::string location;
        bool succeeded;
        const char* errorPart;
    };
    // Plain http is followed to loopback and refused for another host. The post row points at the
    // same loopback target as the first, so the method alone makes the difference there.
    const std::vector<Case> cases = {
        {"get to this machine", false, target.BaseUrl() + "p.png", true, ""},
        {"get to plain http elsewhere", false, "http://pictures.example/p.png", false, "not secure"},
        {"get to another protocol", false, "ftp://127.0.0.1/p.png", false, "not secure"},
        {"post to this machine", true, target.BaseUrl() + "api/like.php", false, "was not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer redirecting(false, "HTTP/1.1 302 Found\r\nLocation: " + c.location +
                                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        HttpForm form;
        form.AddField("deviceId", "abc");
        auto request = c.post ? WebRequest::Post(redirecting.BaseUrl() + "api/like.php", form)
                              : WebRequest::Get(redirecting.BaseUrl() + "p.png");
        const std::size_t before = target.Requests().size();
        Complete(*request);
        EXPECT_EQ(request->Succeeded(), c.succeeded) << request->Error();
        if (c.succeeded) {
            EXPECT_EQ(request->Text(), "arrived");
            // After a redirect Url gives the address that was finally fetched, not the one that
            // was asked for.
            EXPECT_EQ(request->Url(), c.location);
            // Fatal, because back() on the next line needs at least one request.
            ASSERT_EQ(target.Requests().size(), before + 1);
            EXPECT_EQ(target.Requests().back().method, "GET");
        } else {
            EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
            EXPECT_EQ(target.Requests().size(), before);  // the form went nowhere else
        }
    }
}

TEST_F(WebRequestTest, HugeReplyHeadersAreAFailureThatSaysSo) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one 2 MB header", "X-Padding: " + std::string(2 * 1024 * 1024, 'a') + "\r\n"},
        {"many small ones", [] {
             std::string headers;
             // The shortest line takes 75 bytes (10 for the prefix, 1 digit, 2 for the colon and
             // blank, 60 of padding, 2 for the line end) and the longest 78. Together the 2000
             // lines make 154890 bytes, over twice the limit, though no single line comes near it.
             for (int i = 0; i < 2000; ++i) headers += "X-Padding-" + std::to_string(i) + ": " + std::string(60, 'b') + "\r\n";
             return headers;
         }()},
    };
    for (const auto& [name, headers] : cases) {
        SCOPED_TRACE(name);
        RawServer server(false, "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: 2\r\nConnection: close\r\n\r\nok");
        auto request = WebRequest::Get(server.BaseUrl() + "x");
        Complete(*request);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("headers are larger than 65536 bytes"), std::string::npos) << request->Error();
    }
}

TEST_F(WebRequestTest, TheServersDateIsKept) {
    RawServer server(false, "HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 2\r\n"
                            "Connection: close\r\n\r\nok");
    auto request = WebRequest::Get(server.BaseUrl() + "x");
    Complete(*request);
    // The date is optional, so it must be known to be there before it is dereferenced.
    ASSERT_TRUE(request->ServerDate());
    // Seconds since 1970 in UTC: 784857600 for the start of 15 November 1994, plus 29551 for
    // 08:12:31.
    EXPECT_EQ(*request->ServerDate(), 784887151);

    // A date that cannot be read leaves ServerDate empty and does not make the request fail.
    RawServer undated(false, "HTTP/1.1 200 OK\r\nDate: someday\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    auto second = WebRequest::Get(undated.BaseUrl() + "x");
    Complete(*second);
    EXPECT_TRUE(second->Succeeded());
    EXPECT_FALSE(second->ServerDate());
}

// A slow link: the reply comes a byte at a time for longer than the low-speed window, and still arrives.
TEST_F(WebRequestTest, ATransferThatKeepsMovingIsNeverCut) {
    uint16_t port = 0;
    const int listener = ListenOnLoopback(port);
    // The server needs its own thread because accept and recv block, while this thread has to keep
    // stepping frames for the request to move.
    std::thread server([listener] {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        recv(client, buffer, sizeof buffer, 0);
        // The announced length of 24 must match the sentence below to the byte; with a larger
        // number the client would still be waiting when the connection closes.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 24\r\nConnection: close\r\n\r\n";
        // With MSG_NOSIGNAL a client that has gone away makes send return an error; otherwise
        // SIGPIPE would end the whole test program.
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        for (char c : std::string("slow but steady, and won")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            send(client, &c, 1, MSG_NOSIGNAL);
        }
        close(client);
    });
    HttpClient::Settings().lowSpeedBytesPerSecond = 1;
    HttpClient::Settings().lowSpeedSeconds = 2;  // the reply takes 3.6 s, at six bytes a second
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    Complete(*request);
    // Joined before the listener is closed, since the thread uses it. A thread still joinable when
    // destroyed would end the program.
    server.join();
    close(listener);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "slow but steady, and won");
}

TEST_F(WebRequestTest, NoServerIsAFailureWithTheClientsText) {
    int port = 0;
    {
        RawServer gone(true);  // a port that was free a moment ago
        port = std::stoi(gone.BaseUrl().substr(17));
    }
    auto request = WebRequest::Post("http://127.0.0.1:" + std::to_string(port) + "/api/checkUser.php", {});
    Complete(*request);
    EXPECT_FALSE(request->Succeeded());
    // Without any reply there is no status, and the code stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("connect"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, ASilentServerEndsInAFailureByTheDeadlineWhileFramesRun) {
    RawServer silent(true);
    HttpClient::Settings().totalTimeoutMs = 300;
    auto request = WebRequest::Post(silent.BaseUrl() + "api/like.php", {});
    // Sent directly instead of through Complete, so that the frames can be counted from here and
    // the wait gets a limit of its own.
    request->Send();
    const long before = frames;
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }, 5));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
    // If the wait blocked inside one frame, the request would still fail in time but the counter
    // would hardly move.
    EXPECT_GT(frames - before, 10);  // the frames went on while it waited
}

TEST_F(WebRequestTest, ReleasingARunningRequestLeavesNothingBehind) {
    RawServer silent(true);
    auto first = WebRequest::Get(silent.BaseUrl() + "a");
    auto second = WebRequest::Get(silent.BaseUrl() + "b");
    first->Send();
    second->Send();
    Frame();
    EXPECT_EQ(HttpClient::InFlight(), 2u);
    // Destroying a request that is still running cancels its transfer and must not touch the other
    // one.
    first.reset();
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    Frame();
    second.reset();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // One more frame with nothing in flight, so that a leftover reference to a released request
    // would be used here and not in a later test.
    Frame();
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // The scheme itself has to be refused: the empty text below shows that nothing of a local file
    // was read.
    auto request = WebRequest::Get("file:///etc/passwd");
    Complete(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, ARoutineAwaitsTheRequestAndItsHostsEndCancelsIt) {
    RawServer silent(true);
    bool resumed = false;
    // The address is taken by value so that the coroutine keeps its own copy; the argument is a
    // temporary that is gone once the routine first suspends. The captures live in this lambda, so
    // it has to outlast the routine.
    auto routine = [&](std::string url) -> TimedRoutine {
        // Owned by the coroutine's frame: when the routine is destroyed the request goes too, and
        // its transfer with it.
        auto request = WebRequest::Get(url);
        request->Send();
        co_await *request;
        resumed = true;
    };
    Host().StartRoutine(routine(silent.BaseUrl()));
    Frame();
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    GameObject::Destroy(HostObject());
    Frame();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // A few more frames give a routine that was wrongly kept the chance to resume and be noticed.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace ht::test

#include "TlsServer.h"

namespace ht::test {
namespace {

// TLS is always verified: a certificate the client does not trust stops the request; the bundle setting trusts it.
TEST_F(WebRequestTest, TlsCertificatesAreVerifiedAgainstTheBundleSetting) {
    // The refusal is tested first because the caBundle set in the second block stays set after
    // that block ends.
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure";
    {
        TlsServer server(dir.File("untrusted.pem"), reply);
        auto request = WebRequest::Get(server.BaseUrl() + "x");
        Complete(*request);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
        // The reply must not reach the caller, not even alongside the error.
        EXPECT_EQ(request->Text(), "");
    }
    {
        TlsServer server(dir.File("trusted.pem"), reply);
        // The same path is given to the server and to the client, so the client trusts exactly the
        // certificate this server presents.
        HttpClient::Settings().caBundle = dir.File("trusted.pem");
        auto request = WebRequest::Get(server.BaseUrl() + "x");
        Complete(*request);
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Text(), "secure");
    }
}

}  // namespace
}  // namespace ht::test
