// The HTTP wrapper over real loopback connections: parsing of query, headers and forms, the limits, and the
// replies the server makes on its own.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestHttpClient.h"
#include "http/HttpServer.h"

namespace {

using ht::http::HttpRequest;
using ht::http::HttpResponse;
using ht::http::HttpServer;
using ht::http::HttpServerOptions;
using namespace ht::test;

std::string Describe(const HttpRequest& request) {
    std::string text = request.method + " " + request.path + "\n";
    for (const auto& [name, value] : request.query) text += "q " + name + "=" + value + "\n";
    for (const auto& [name, value] : request.fields) text += "f " + name + "=" + value + "\n";
    for (const auto& [name, file] : request.files) {
        text += "file " + name + " " + file.fileName + " " + file.contentType + " " + std::to_string(file.data.size()) +
                "\n";
    }
    if (!request.body.empty()) text += "body " + request.body + "\n";
    return text;
}

class HttpServerTest : public ::testing::Test {
protected:
    void Serve(HttpServerOptions options, ht::http::HttpHandler handler) {
        server_ = std::make_unique<HttpServer>(std::move(options), std::move(handler));
        server_->Start();
        base_ = server_->BaseUrl();
        base_.pop_back();  // the paths below start with "/"
    }
    void ServeEcho(HttpServerOptions options = {}) {
        Serve(std::move(options), [](const HttpRequest& request) { return HttpResponse::Text(200, Describe(request)); });
    }
    std::unique_ptr<HttpServer> server_;
    std::string base_;
};

TEST_F(HttpServerTest, GetCarriesPathQueryAndHeaders) {
    std::string agent;
    Serve({}, [&](const HttpRequest& request) {
        agent = request.Header("user-agent") != nullptr ? *request.Header("USER-AGENT") : "";
        return HttpResponse::Text(200, Describe(request));
    });
    EXPECT_NE(server_->Port(), 0);
    Reply reply = Get(base_ + "/userInfo.php?id=42&x=a%20b");
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body, "GET /userInfo.php\nq id=42\nq x=a b\n");
    EXPECT_EQ(agent, "Mozilla/5.0");
}

TEST_F(HttpServerTest, UrlEncodedFieldsKeepOrderAndDecodeUtf8) {
    ServeEcho();
    Reply reply = PostForm(base_ + "/api/x", {{"name", "Боб & Co"}, {"empty", ""}, {"plus", "a+b"}});
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body, "POST /api/x\nf name=Боб & Co\nf empty=\nf plus=a+b\n");
}

TEST_F(HttpServerTest, MultipartCarriesFieldsAndBinaryFile) {
    std::string bytes("\xFF\xD8\x00\x01\x02", 5);
    bytes += std::string(100000, '\x7F');
    std::string received;
    Serve({}, [&](const HttpRequest& request) {
        if (const auto* file = request.File("file")) received = file->data;
        return HttpResponse::Text(200, Describe(request));
    });
    Reply reply = PostMultipart(base_ + "/up", {{"animatronicName", "Bob"}, {"language", "Polski"}},
                                {{"file", "animatronicImage.jpg", "image/jpg", bytes}});
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body,
              "POST /up\nf animatronicName=Bob\nf language=Polski\nfile file animatronicImage.jpg image/jpg 100005\n");
    EXPECT_EQ(received, bytes);
}

TEST_F(HttpServerTest, OtherBodiesArriveRaw) {
    ServeEcho();
    Reply reply = PostRaw(base_ + "/raw", "application/json", R"({"a":1})");
    EXPECT_EQ(reply.body, "POST /raw\nbody {\"a\":1}\n");
}

struct LimitCase {
    const char* name;
    bool multipart;
    std::size_t fieldSize;
    std::size_t fileSize;
};

class HttpServerLimitTest : public HttpServerTest, public ::testing::WithParamInterface<LimitCase> {};

// Each request breaks one limit; the handler must not run, the reply is the server's 413, and the server
// goes on serving.
TEST_P(HttpServerLimitTest, OverLimitIsRefusedBeforeTheHandler) {
    const LimitCase& c = GetParam();
    HttpServerOptions options;
    options.maxBodyBytes = 64 * 1024;
    options.maxFieldBytes = 1024;
    options.maxFileBytes = 16 * 1024;
    options.errorResponse = [](int code, const std::string& message) {
        return HttpResponse::Json(code, R"({"status":"error","message":")" + message + "\"}");
    };
    int calls = 0;
    Serve(options, [&](const HttpRequest&) {
        ++calls;
        return HttpResponse::Text(200, "handled");
    });
    Reply reply = c.multipart ? PostMultipart(base_ + "/x", {{"name", std::string(c.fieldSize, 'a')}},
                                              {{"file", "f.jpg", "image/jpeg", std::string(c.fileSize, 'b')}})
                              : PostForm(base_ + "/x", {{"name", std::string(c.fieldSize, 'a')}});
    EXPECT_EQ(reply.code, 413);
    EXPECT_NE(reply.body.find(R"("status":"error")"), std::string::npos) << reply.body;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PostForm(base_ + "/x", {{"name", "ok"}}).body, "handled");
}

INSTANTIATE_TEST_SUITE_P(Limits, HttpServerLimitTest,
                         ::testing::Values(LimitCase{"field", false, 2000, 0},
                                           LimitCase{"multipartField", true, 2000, 10},
                                           LimitCase{"file", true, 10, 20 * 1024},
                                           LimitCase{"body", false, 10 * 1024 * 1024, 0},
                                           LimitCase{"multipartBody", true, 10, 1024 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpServerTest, TooManyFieldsAreRefused) {
    HttpServerOptions options;
    options.maxFields = 8;
    ServeEcho(options);
    Fields fields(8, {"a", "1"});
    EXPECT_EQ(PostForm(base_ + "/x", fields).code, 200);
    fields.emplace_back("a", "1");
    EXPECT_EQ(PostForm(base_ + "/x", fields).code, 413);
    EXPECT_EQ(PostMultipart(base_ + "/x", Fields(7, {"a", "1"}), {{"f", "f", "t", "x"}, {"g", "g", "t", "y"}}).code, 413);
}

TEST_F(HttpServerTest, HandlerExceptionBecomesServerError) {
    Serve({}, [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("secret detail"); });
    Reply reply = Get(base_ + "/boom");
    EXPECT_EQ(reply.code, 500);
    EXPECT_EQ(reply.body.find("secret detail"), std::string::npos);
}

TEST_F(HttpServerTest, MalformedMultipartIsRejected) {
    ServeEcho();
    Reply reply = PostRaw(base_ + "/x", "multipart/form-data", "--zzz\r\nnonsense");
    EXPECT_EQ(reply.code, 400);
}

TEST_F(HttpServerTest, StopClosesThePort) {
    ServeEcho();
    std::string url = base_ + "/x";
    EXPECT_EQ(Get(url).code, 200);
    server_->Stop();
    server_->Stop();  // twice is harmless
    Reply reply = Get(url);
    EXPECT_EQ(reply.code, 0);
    EXPECT_FALSE(reply.error.empty());
}

TEST(HttpServerStartTest, BusyPortOrBadHostThrows) {
    HttpServer first({}, [](const HttpRequest&) { return HttpResponse::Text(200, ""); });
    first.Start();
    HttpServerOptions same;
    same.port = first.Port();
    HttpServer second(same, [](const HttpRequest&) { return HttpResponse::Text(200, ""); });
    EXPECT_THROW(second.Start(), std::runtime_error);
    HttpServerOptions bad;
    bad.host = "not-an-address";
    HttpServer third(bad, [](const HttpRequest&) { return HttpResponse::Text(200, ""); });
    EXPECT_THROW(third.Start(), std::runtime_error);
}

}  // namespace
