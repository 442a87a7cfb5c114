// The lab client against a stub lab server on loopback: canned replies by path, a fixed clock, an empty cache.
#pragma once

#include <ctime>
#include <map>

#include "lab/AnimatronicsCacheManager.h"
#include "lab/QornApi.h"
#include "lab/TimeUtils.h"
#include "platform/net/JsonCodec.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/net/NetFixture.h"

namespace hollowtide::test {

using ht::test::RawServer;
using ht::test::StubServer;

/// A canned reply: status code and body.
struct Canned {
    Canned(int code = 200, std::string body = "", std::string date = "")
        : code(code), body(std::move(body)), date(std::move(date)) {}
    int code;
    std::string body;
    std::string date;  // the reply's Date header
};

/// A time as an HTTP date ("Tue, 15 Nov 1994 08:12:31 GMT").
inline std::string HttpDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

class LabFixture : public ht::test::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        AnimatronicsCacheManager::ForgetLoadedCache();
        TimeUtils::SetClock([this] { return now; });
        UseServer(server.BaseUrl());
    }
    void TearDown() override {
        AnimatronicsCacheManager::ForgetLoadedCache();
        TimeUtils::SetClock({});
        NetFixture::TearDown();
    }
    void UseServer(const std::string& base) {
        std::string error;
        ASSERT_TRUE(QornApi::SetBaseUrl(base, error)) << error;
    }
    /// From now on the path ("api/like.php") answers with this.
    /// The server's clock is the device's (`now`, as it is when the answer is set) plus `serverAhead`.
    void Answer(const std::string& path, int code, std::string body) {
        std::lock_guard lock(repliesMutex);
        replies["/" + path] = {code, std::move(body), HttpDate(now + serverAhead)};
    }
    /// Starts the routine on the host and steps frames until it has ended (its frame is gone).
    void Run(ht::TimedRoutine routine) {
        auto running = std::make_shared<bool>(true);
        Host().StartRoutine(Watched(std::move(routine), running));
        ASSERT_TRUE(RunUntil([&] { return !*running; }));
    }
    std::vector<ht::http::HttpRequest> Requests() const { return server.Requests(); }
    ht::http::HttpRequest LastRequest() const {
        auto all = server.Requests();
        return all.empty() ? ht::http::HttpRequest{} : all.back();
    }
    static std::chrono::system_clock::time_point At(int year, int month, int day, int h, int m, int s) {
        std::tm t{};
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
        return std::chrono::system_clock::from_time_t(timegm(&t));
    }

    std::chrono::system_clock::time_point now = At(2026, 12, 23, 9, 30, 5);
    std::chrono::seconds serverAhead{0};
    std::mutex repliesMutex;
    std::map<std::string, Canned> replies;
    StubServer server{[this](const ht::http::HttpRequest& request) {
        std::lock_guard lock(repliesMutex);
        auto it = replies.find(request.path);
        if (it == replies.end()) return ht::http::HttpResponse::Text(404, "no such path");
        auto response = ht::http::HttpResponse::Json(it->second.code, it->second.body);
        response.headers.emplace_back("Date", it->second.date);
        return response;
    }};

private:
    struct Flag {
        std::shared_ptr<bool> running;
        ~Flag() { *running = false; }
    };
    static ht::TimedRoutine Watched(ht::TimedRoutine routine, std::shared_ptr<bool> running) {
        Flag flag{running};
        co_await routine;
    }
};

}  // namespace hollowtide::test
