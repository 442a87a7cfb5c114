// The lab client against a stub server: what each endpoint sends, and how each kind of reply is read.
#include <gtest/gtest.h>

#include <algorithm>

#include "LabFixture.h"
#include "lab/AnimatronicList.h"
#include "lab/LabSetup.h"
#include "platform/services/ServicesFixture.h"
#include "platform/engine/CommandLine.h"
#include "platform/net/PictureCodec.h"

namespace hollowtide::test {
namespace {

using Text = QornApi::Text;

// Runs QornApi routines to their end and compares what the callback got, what went over the wire
// and what was logged. Most tests walk a table: Answer sets the reply for a path, Run carries the
// routine through, and the callback appends to a vector, so a missing or doubled call shows up as
// a wrong size. Tests that need the raw bytes or a server that stays silent point the client at a
// RawServer instead. The redaction and settings tests further down call QornApi directly and need
// no fixture.
class QornApiTest : public LabFixture {};

// Rule A: creating a user or an animatronic, checking a user, a user's info.
TEST_F(QornApiTest, StatusRepliesGiveAMessageAndSuccess) {
    // The op picks both the endpoint and the routine. A message of nullopt means that the callback
    // gets no text at all, which is not the same as an empty one.
    struct Case {
        const char* name;
        const char* op;
        Canned reply;
        Text message;
        bool success;
    };
    // Success needs the exact status "ok", so "OK" and "busy" both fail, with the reply's message
    // or else "Unknown error". CheckUser passes the name on only when is_exist is true: the "x"
    // sent with false is dropped. A missing name in GetUserInfo is still a success. With HTTP 500
    // the body is not consulted, even though it says ok.
    const std::vector<Case> cases = {
        {"a user is made", "CreateUser", {200, R"({"status":"ok"})"}, std::nullopt, true},
        {"capital OK is no success", "CreateUser", {200, R"({"status":"OK"})"}, "Unknown error", false},
        {"a refusal with its reason", "CreateUser", {200, R"({"status":"error","message":"Name taken"})"},
         "Name taken", false},
        {"another word with a reason", "CreateUser", {200, R"({"status":"busy","message":"later"})"}, "later", false},
        {"an empty body", "CreateUser", {200, ""}, "Unknown error", false},
        {"no user for this device", "CheckUser", {200, R"({"status":"ok","is_exist":false,"username":"x"})"},
         std::nullopt, true},
        {"the device's user", "CheckUser", {200, R"({"status":"ok","is_exist":true,"username":"Amy"})"}, "Amy", true},
        {"a user's name", "GetUserInfo", {200, R"({"status":"ok","username":"Bob"})"}, "Bob", true},
        {"a user's name missing", "GetUserInfo", {200, R"({"status":"ok"})"}, std::nullopt, true},
        {"an unknown user", "GetUserInfo", {200, R"({"status":"error","message":"No such user"})"}, "No such user",
         false},
        {"HTTP 500 with JSON goes the transport way", "CheckUser", {500, R"({"status":"ok","is_exist":true})"},
         "The server ran into a problem: try again later (HTTP error 500).", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string op = c.op;
        // Any op other than the first two falls through to userInfo, here and in the choice of
        // routine below, so a new op needs a branch in both places.
        Answer(op == "CreateUser" ? "api/createUser.php" : op == "CheckUser" ? "api/checkUser.php" : "api/userInfo.php",
               c.reply.code, c.reply.body);
        std::vector<std::pair<Text, bool>> calls;
        auto callback = [&](Text message, bool success) { calls.emplace_back(message, success); };
        if (op == "CreateUser") Run(QornApi::CreateUser("Amy", callback));
        else if (op == "CheckUser") Run(QornApi::CheckUser(callback));
        else Run(QornApi::GetUserInfo("12", callback));
        // Stops this test before calls[0] is read from an empty vector.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, c.message);
        EXPECT_EQ(calls[0].second, c.success);
    }
}

// The HTTP status is 200 here, so the failure comes from reading the body: the parser's own text
// reaches the callback as the message.
TEST_F(QornApiTest, AReplyThatIsNotJsonGivesTheReadersText) {
    Answer("api/createUser.php", 200, "<html>oops</html>");
    std::vector<std::pair<Text, bool>> calls;
    Run(QornApi::CreateUser("Amy", [&](Text m, bool s) { calls.emplace_back(m, s); }));
    ASSERT_EQ(calls.size(), 1u);
    // The message is dereferenced on the next line, so its presence has to be settled first.
    ASSERT_TRUE(calls[0].first);
    EXPECT_NE(calls[0].first->find("parse error"), std::string::npos) << *calls[0].first;
    EXPECT_FALSE(calls[0].second);
}

// Rules B and C: likes and reports; only "error" marks a failure.
TEST_F(QornApiTest, LikeRepliesGiveTheLikeAndTheCount) {
    struct Case {
        const char* name;
        Canned reply;
        Text error;  // a prefix for failures read from the reader or the client
        bool liked;
        int likes;
    };
    // A reply with status "error" loses its like data: "Not found" arrives with liked true and 9
    // likes, yet the callback gets false and 0. "fail" or no status at all counts as a normal
    // reply, with absent fields read as false and 0. "Error handling like" marks a body that could
    // not be read, "Error getting like" a request that failed.
    const std::vector<Case> cases = {
        {"liked", {200, R"({"status":"ok","liked":true,"likes":5})"}, std::nullopt, true, 5},
        {"another word is no failure", {200, R"({"status":"fail"})"}, std::nullopt, false, 0},
        {"no status at all", {200, R"({"liked":true,"likes":2})"}, std::nullopt, true, 2},
        {"not found", {200, R"({"status":"error","message":"Not found","liked":true,"likes":9})"}, "Not found", false,
         0},
        {"error without a message", {200, R"({"status":"error"})"}, std::nullopt, false, 0},
        {"an array", {200, "[]"}, "Error handling like: JSON reader: expected an object", false, 0},
        {"an empty body", {200, ""}, "Error handling like: JSON reader: the reply holds no record", false, 0},
        {"a server fault", {503, R"({"status":"ok","liked":true})"}, "Error getting like: The server is not available right now: try again later (HTTP error 503).", false, 0},
    };
    // Both endpoints are held to the same table, because their replies are read by the same rules.
    for (bool like : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(like ? "Like: " : "CheckLike: ") + c.name);
            Answer(like ? "api/like.php" : "api/checkLike.php", c.reply.code, c.reply.body);
            std::vector<std::tuple<Text, bool, int>> calls;
            auto callback = [&](Text e, bool l, int n) { calls.emplace_back(e, l, n); };
            Run(like ? QornApi::Like(7, callback) : QornApi::CheckLike(7, callback));
            ASSERT_EQ(calls.size(), 1u);
            const auto& [error, liked, likes] = calls[0];
            // Expected texts that start with "Error " are compared as prefixes, since parser or
            // client details may follow. The others must match whole, and nullopt must stay
            // nullopt.
            if (c.error && c.error->rfind("Error ", 0) == 0) {
                ASSERT_TRUE(error);
                EXPECT_EQ(error->rfind(*c.error, 0), 0u) << *error;
            } else {
                EXPECT_EQ(error, c.error);
            }
            EXPECT_EQ(liked, c.liked);
            EXPECT_EQ(likes, c.likes);
        }
    }
}

TEST_F(QornApiTest, ReportRepliesGiveSuccessAndTheMessage) {
    // The callback for reports takes success first and the text second, the other way round from
    // the user calls.
    struct Case {
        const char* name;
        Canned reply;
        bool success;
        Text message;  // a prefix for reader and client failures
    };
    // Any status but "error" is a success, so "queued" passes with its message. An error without a
    // message gives no text rather than a stock one. The failure prefixes are the same as for
    // likes.
    const std::vector<Case> cases = {
        {"thanks", {200, R"({"status":"ok","message":"Thank you"})"}, true, "Thank you"},
        {"ok without a message", {200, R"({"status":"ok"})"}, true, std::nullopt},
        {"another word", {200, R"({"status":"queued","message":"Later"})"}, true, "Later"},
        {"error without a message", {200, R"({"status":"error"})"}, false, std::nullopt},
        {"error with a message", {200, R"({"status":"error","message":"Already reported"})"}, false,
         "Already reported"},
        {"not JSON", {200, "nope"}, false, "Error handling like: "},
        {"a server fault", {500, R"({"status":"ok"})"}, false, "Error getting like: The server ran into a problem: try again later (HTTP error 500)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer("api/report.php", c.reply.code, c.reply.body);
        std::vector<std::pair<bool, Text>> calls;
        Run(QornApi::Report(3, "spam", [&](bool s, Text m) { calls.emplace_back(s, m); }));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, c.success);
        // The same split as for likes: client failures by prefix, the server's own words whole.
        if (c.message && c.message->rfind("Error ", 0) == 0) {
            ASSERT_TRUE(calls[0].second);
            EXPECT_EQ(calls[0].second->rfind(*c.message, 0), 0u) << *calls[0].second;
        } else {
            EXPECT_EQ(calls[0].second, c.message);
        }
    }
}

// Rule D: one animatronic's info, or an error record naming the id as sent.
TEST_F(QornApiTest, InfoRepliesGiveTheRecordOrAnErrorRecord) {
    // A missing status or message is nullopt. The id is the one in the record handed to the
    // callback, not the one asked for.
    struct Case {
        const char* name;
        Canned reply;
        Text status;
        Text message;  // a prefix
        int id;
    };
    // The request always asks for "042". Failures met by the client are turned into a record with
    // status "error", so the callback gets a record in every case and tells them apart by status.
    // Such records keep id 0.
    const std::vector<Case> cases = {
        {"a record", {200, R"({"status":"ok","id":42,"name":"Bert","likes":3,"creatorUsername":"Amy"})"}, "ok",
         std::nullopt, 42},
        {"an error record from the server, unchanged", {200, R"({"status":"error","message":"Not found"})"},
         "error", "Not found", 0},
        {"an empty body", {200, ""}, "error", "Failed to get animatronic info: Null response. animatronicId = 042", 0},
        {"not JSON", {200, "{"}, "error", "Error handling animatronic info: [json.exception.parse_error", 0},
        {"a server fault", {404, "{}"}, "error", "Error getting animatronic info: The server has nothing at this address (HTTP error 404). animatronicId = 042",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer("api/animatronicData.php", c.reply.code, c.reply.body);
        std::vector<AnimatronicInfoData> calls;
        Run(QornApi::GetAnimatronicInfo("042", [&](AnimatronicInfoData info) { calls.push_back(info); }));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].status, c.status);
        if (c.message) {
            ASSERT_TRUE(calls[0].message);
            EXPECT_EQ(calls[0].message->rfind(*c.message, 0), 0u) << *calls[0].message;
            // The server's own error record is passed on unchanged and so lacks the id. Every
            // error record built by the client must name it. The two are told apart here by the
            // body of the reply.
            if (c.status == "error" && c.reply.body != R"({"status":"error","message":"Not found"})") {
                EXPECT_NE(calls[0].message->find(" animatronicId = 042"), std::string::npos);
            }
        } else {
            EXPECT_EQ(calls[0].message, std::nullopt);
        }
        EXPECT_EQ(calls[0].id, c.id);
    }
    // The leading zero survives because the id travels as text: turned into a number it would
    // arrive as 42.
    EXPECT_EQ(*LastRequest().Field("animatronicId"), "042");
}

// Rule E: lists arrive as bare arrays; an empty outcome is read as a status.
TEST_F(QornApiTest, ListRepliesGiveTheListOrAnErrorOrNothing) {
    // An ids value of nullopt means that no list is handed over, while an empty one means a list
    // without cards. With called false, the routine ends without running the callback.
    struct Case {
        const char* name;
        Canned reply;
        bool called;
        Text error;  // a prefix
        std::optional<std::vector<std::string>> ids;
    };
    using Ids = std::vector<std::string>;
    // Cards keep the server's order, here 2 before 1. An empty result is expected as status ok
    // with the message "Not found", which gives an empty list, whereas a bare "[]" is an error.
    // Status ok with another message, or none, calls nothing, so a caller cannot count on an
    // answer for every reply. A leading byte-order mark is skipped for both shapes.
    const std::vector<Case> cases = {
        {"cards", {200, R"([{"id":"2","name":"B","likes":1},{"id":"1","creatorUsername":"Amy"}])"}, true, std::nullopt,
         Ids{"2", "1"}},
        {"nothing found", {200, R"({"status":"ok","message":"Not found"})"}, true, std::nullopt, Ids{}},
        {"an empty array is unreadable", {200, "[]"}, true,
         "Error handling animatronics list: JSON reader: expected an object at the top level, found array",
         std::nullopt},
        {"ok with another message calls nothing", {200, R"({"status":"ok","message":"Maybe later"})"}, false,
         std::nullopt, std::nullopt},
        {"ok without a message calls nothing", {200, R"({"status":"ok"})"}, false, std::nullopt, std::nullopt},
        {"a refusal", {200, R"({"status":"error","message":"Down for upkeep"})"}, true, "Down for upkeep",
         std::nullopt},
        {"a refusal without a message", {200, R"({"status":"nope"})"}, true, std::nullopt, std::nullopt},
        {"not JSON", {200, "]["}, true, "Error handling animatronics list: [json.exception.parse_error",
         std::nullopt},
        {"an empty body", {200, ""}, true, "Error handling animatronics list: ", std::nullopt},
        {"a server fault", {500, R"([{"id":"1"}])"}, true,
         "Error getting animatronics list: The server ran into a problem: try again later (HTTP error 500).",
         std::nullopt},
        // The body is read as what it is before it is wrapped: text after the list cannot slip in.
        {"text after the list", {200, R"([], "items": [{"id":"77"}])"}, true,
         "Error handling animatronics list: JSON reader: the reply goes on after its value", std::nullopt},
        {"a byte-order mark before the list", {200, "\xEF\xBB\xBF" R"([{"id":"3"}])"}, true, std::nullopt, Ids{"3"}},
        {"a byte-order mark before nothing found", {200, "\xEF\xBB\xBF" R"({"status":"ok","message":"Not found"})"},
         true, std::nullopt, Ids{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer("api/animatronicsList.php", c.reply.code, c.reply.body);
        std::vector<std::pair<Text, std::optional<std::vector<AnimatronicCardInfo>>>> calls;
        Run(QornApi::GetAnimatronicsList([&](Text e, auto list) { calls.emplace_back(e, list); }));
        ASSERT_EQ(calls.size(), c.called ? 1u : 0u);
        // There is no call to look into, and calls[0] below would be out of range.
        if (!c.called) continue;
        if (c.error && c.error->rfind("Error ", 0) == 0) {
            ASSERT_TRUE(calls[0].first);
            EXPECT_EQ(calls[0].first->rfind(*c.error, 0), 0u) << *calls[0].first;
        } else {
            EXPECT_EQ(calls[0].first, c.error);
        }
        // Has to hold before the list is dereferenced below.
        ASSERT_EQ(calls[0].second.has_value(), c.ids.has_value());
        if (c.ids) {
            Ids ids;
            // A card without an id shows as "?" in the comparison instead of vanishing from it.
            for (const auto& card : *calls[0].second) ids.push_back(card.id.value_or("?"));
            EXPECT_EQ(ids, *c.ids);
        }
    }
}

// What each endpoint sends: its path, its form fields in order, the four headers in order.
TEST_F(QornApiTest, EachEndpointSendsItsPathAndFieldsInOrder) {
    const std::string device = ht::DeviceInfo::DeviceUniqueIdentifier();
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The routine is made by a function, so each request is created only when its own case runs.
    struct Case {
        const char* path;
        std::function<ht::TimedRoutine()> start;
        Fields fields;
    };
    auto message = [](Text, bool) {};
    auto like = [](Text, bool, int) {};
    // The values are chosen to show that nothing is tidied on the way: " 5" keeps its space, -3 is
    // sent as it is, and the "&" in "scary & rude" must be escaped or it would split the form
    // field in two. The list's three filters are sent even when empty.
    const std::vector<Case> cases = {
        {"/api/createUser.php", [&] { return QornApi::CreateUser("Ёлка", message); },
         {{"username", "Ёлка"}, {"deviceId", device}}},
        {"/api/checkUser.php", [&] { return QornApi::CheckUser(message); }, {{"deviceId", device}}},
        {"/api/userInfo.php", [&] { return QornApi::GetUserInfo("17", message); }, {{"userId", "17"}}},
        {"/api/animatronicData.php", [&] { return QornApi::GetAnimatronicInfo(" 5", [](AnimatronicInfoData) {}); },
         {{"animatronicId", " 5"}}},
        {"/api/animatronicsList.php", [&] { return QornApi::GetAnimatronicsList([](Text, auto) {}); },
         {{"filter", ""}, {"value", ""}, {"sort", ""}}},
        {"/api/checkLike.php", [&] { return QornApi::CheckLike(42, like); },
         {{"deviceId", device}, {"animatronicId", "42"}}},
        {"/api/like.php", [&] { return QornApi::Like(-3, like); }, {{"deviceId", device}, {"animatronicId", "-3"}}},
        {"/api/report.php", [&] { return QornApi::Report(42, "scary & rude", [](bool, Text) {}); },
         {{"deviceId", device}, {"animatronicId", "42"}, {"reason", "scary & rude"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Run(c.start());
        const auto request = LastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.fields, c.fields);
        std::vector<std::pair<std::string, std::string>> ours;
        // Collects, in order of arrival, just the headers whose names the client sets itself.
        // Those added by the transport are passed over, and the comparison still covers both the
        // values and the order.
        for (const auto& header : request.headers)
            for (const auto& wanted : QornApi::RequestHeaders())
                if (header.first == wanted.first) ours.push_back(header);
        EXPECT_EQ(ours, QornApi::RequestHeaders());
    }
    EXPECT_EQ(QornApi::RequestHeaders().size(), 4u);
    EXPECT_EQ(QornApi::RequestHeaders()[1].second, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

TEST_F(QornApiTest, ANewAnimatronicGoesUpAsFivePartsInOrderWithAJpeg) {
    // Content-Length must equal the body's length: {"status":"ok"} is 15 bytes. This server keeps
    // the request as raw bytes, so the order of the parts can be checked.
    RawServer raw(false, "HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"status\":\"ok\"}");
    UseServer(raw.BaseUrl());
    std::vector<std::pair<Text, bool>> calls;
    Run(QornApi::CreateAnimatronic("Bert", "Waits at the door", "Русский", ht::Sprite::Solid(40, 30, {1, 0, 0, 1}),
                                   [&](Text m, bool s) { calls.emplace_back(m, s); }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(Text(), true));

    const std::string body = raw.Received();
    EXPECT_EQ(body.rfind("POST /api/createAnimatronic.php ", 0), 0u);
    const std::string device = ht::DeviceInfo::DeviceUniqueIdentifier();
    // Each text part runs from its name to the line end after its value, so a longer or cut value
    // does not match. The file part ends with FF D8, the two bytes that open every JPEG.
    const std::vector<std::string> parts = {
        "name=\"animatronicName\"\r\n\r\nBert\r\n",
        "name=\"animatronicDescription\"\r\n\r\nWaits at the door\r\n",
        "name=\"language\"\r\n\r\nРусский\r\n",
        "name=\"deviceId\"\r\n\r\n" + device + "\r\n",
        "name=\"file\"; filename=\"animatronicImage.jpg\"\r\nContent-Type: image/jpg\r\n\r\n\xFF\xD8",
    };
    // Holds where the part before was found. Each part has to begin further on, which proves the
    // order as well as the presence.
    std::size_t last = 0;
    for (const std::string& part : parts) {
        const std::size_t at = body.find(part);
        // Must come before the comparison of positions, because npos is the largest value and
        // would count as further on.
        ASSERT_NE(at, std::string::npos) << part;
        EXPECT_GT(at, last) << part;
        last = at;
    }
    // The picture comes back at its size.
    const std::string jpeg = body.substr(last + parts.back().size() - 2);
    // The text handed over starts at FF D8, the last two bytes of the last part, which is why two
    // are taken off its length above. The closing multipart boundary still follows the picture.
    // Width and height differ, so a swap would show.
    const auto size = ht::PictureCodec::ReadSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 30);
}

// A null sprite is turned down before anything is sent, yet the callback still runs once, so a
// caller waiting for it is not left hanging.
TEST_F(QornApiTest, NoPictureIsAFailureWithoutARequest) {
    std::vector<std::pair<Text, bool>> calls;
    Run(QornApi::CreateAnimatronic("Bert", "d", "English", nullptr, [&](Text m, bool s) { calls.emplace_back(m, s); }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(Text("no picture to upload"), false));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(QornApiTest, ARoutineWhoseHostGoesCallsNothingAndFreesItsRequest) {
    // With true, this server takes the request and never answers, so both routines are still
    // waiting when their host goes.
    RawServer silent(true);
    UseServer(silent.BaseUrl());
    int calls = 0;
    Host().StartRoutine(QornApi::CheckLike(1, [&](Text, bool, int) { ++calls; }));
    Host().StartRoutine(QornApi::CheckUser([&](Text, bool) { ++calls; }));
    Frame();
    // Shows that both requests really started. Without this, the zero further down would prove
    // nothing.
    EXPECT_EQ(ht::HttpClient::InFlight(), 2u);
    // Destroying the object ends its routines, and one frame later their requests must be gone
    // from the client too.
    ht::GameObject::Destroy(HostObject());
    Frame();
    EXPECT_EQ(ht::HttpClient::InFlight(), 0u);
    // Further frames give a late callback the chance to show itself.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(QornApiTest, AServerThatNeverAnswersEndsInTheErrorCallbackByTheDeadline) {
    RawServer silent(true);
    UseServer(silent.BaseUrl());
    // A short limit for the whole request, in milliseconds, keeps the test quick. It has to be set
    // before the routine starts its request.
    ht::HttpClient::Settings().totalTimeoutMs = 400;
    std::vector<std::pair<Text, bool>> calls;
    const long before = frames;
    Run(QornApi::CreateUser("Amy", [&](Text m, bool s) { calls.emplace_back(m, s); }));
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].first);
    EXPECT_NE(calls[0].first->find("Timeout"), std::string::npos) << *calls[0].first;
    EXPECT_FALSE(calls[0].second);
    // The wait is spread over many frames. A call that blocked until the deadline would end within
    // a frame or two.
    EXPECT_GT(frames - before, 10);
}

TEST_F(QornApiTest, TheLogCarriesTheReplyButNoDeviceIdentifierWhole) {
    const std::string device = "0123456789abcdef0123456789abcdef";
    // The raw string ends just after the opening quote of the value, and the last piece closes the
    // quote and the object.
    Answer("api/animatronicData.php", 200, R"({"status":"ok","id":1,"creatorDeviceId":")" + device + "\"}");
    // The space before the colon is deliberate: masking has to find the field however the JSON is
    // spaced.
    Answer("api/like.php", 500, R"({"status":"error","creatorDeviceId" : ")" + device + "\"}");
    Run(QornApi::GetAnimatronicInfo("1", [](AnimatronicInfoData) {}));
    Run(QornApi::Like(1, [](Text, bool, int) {}));
    EXPECT_EQ(LogLines("info", "Response received from server:"), 1);
    // Four characters of the identifier stay, followed by dots, and the rest of the record is
    // logged as it came.
    EXPECT_EQ(LogLines("info", R"({"status":"ok","id":1,"creatorDeviceId":"0123..."})"), 1);
    EXPECT_EQ(LogLines("error", "Error: The server ran into a problem: try again later (HTTP error 500). Response: "
                                "{\"status\":\"error\""),
              1);
    // The three counts are added, so one zero covers them all: the creator's identifier at either
    // level, and this device's own in the info lines.
    EXPECT_EQ(LogLines("info", device) + LogLines("error", device) + LogLines("info", ht::DeviceInfo::DeviceUniqueIdentifier()),
              0);
}

// A long reply is logged as its first kilobyte, cut between characters; the callback always runs.
TEST_F(QornApiTest, TheLogShowsABoundedStartOfTheReplyWhateverItHolds) {
    const std::string records = [] {
        std::string list = "[";
        for (int i = 1; i <= 20000; ++i)
            list += std::string(i > 1 ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","name":"Ёжик \u00e9\ud83d\ude00"})";
        return list + "]";
    }();
    struct Case {
        const char* name;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"many records", records},
        {"cut inside a character", std::string(1023, 'x') + "Ёжик"},
        {"cut inside an escape", std::string(1020, 'x') + "\\ud83d\\ude00"},
        {"bytes that are not text", std::string(2000, '\xFF')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines of the case before would otherwise count towards this one's longest line and
        // its number of notes.
        traced.clear();
        Answer("api/animatronicsList.php", 200, c.body);
        int calls = 0;
        Run(QornApi::GetAnimatronicsList([&](Text, auto) { ++calls; }));
        // Three of the four bodies are not JSON, but they too must reach the callback, just once.
        EXPECT_EQ(calls, 1);
        std::size_t longest = 0;
        for (const ht::Json& line : traced)
            if (line.value("type", "") == "log") longest = std::max(longest, line.value("message", "").size());
        // Leaves some room above 1024 bytes for the wording around the excerpt.
        EXPECT_LE(longest, 1100u);
        // The note on the full size must appear exactly once, showing that the reply was logged in
        // shortened form.
        EXPECT_EQ(LogLines("info", "bytes in all)"), 1);
    }
}

TEST(QornApiRedactTest, MaskingKeepsWholeCharactersSoTheRecordStaysJson) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "0123456789"},
        {"two-byte letters", "ЁжикЁжик"},
        {"escapes", "\\u00e9\\u00e9\\u00e9\\u00e9\\u00e9\\n"},
        {"surrogate pairs", "\\ud83d\\ude00\\ud83d\\ude00\\ud83d\\ude00\\ud83d\\ude00\\ud83d\\ude00"},
        {"quotes", "ab\\\"cd\\\"ef"},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        // The name follows the masked field, so it can be read back only if the closing quote and
        // the rest of the record survived.
        const std::string record = R"({"status":"ok","creatorDeviceId":")" + value + R"(","name":"Bert"})";
        const ht::Json original = ht::Json::parse(record);
        ht::Json masked;
        // The parser is the judge: an escape cut short makes it throw.
        ASSERT_NO_THROW(masked = ht::Json::parse(QornApi::RedactForLog(record)));
        const std::string shown = masked["creatorDeviceId"], whole = original["creatorDeviceId"];
        EXPECT_NE(shown, whole);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        // Takes off the three dots and checks that what is left is the start of the real value.
        // Both sides have been parsed, so whole characters are compared and not their escapes.
        EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
        EXPECT_EQ(masked["name"], "Bert");
    }
}

// A gallery photo larger than the upload size goes up scaled, within what the server accepts.
TEST_F(QornApiTest, ALargePictureIsScaledBeforeItGoesUp) {
    RawServer raw(false, "HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n{\"status\":\"ok\"}");
    UseServer(raw.BaseUrl());
    std::vector<std::pair<Text, bool>> calls;
    // The longer side comes down to 2048 and the other follows in proportion: 3000 x 2048 / 4000 =
    // 1536.
    Run(QornApi::CreateAnimatronic("Bert", "d", "English", ht::Sprite::Solid(4000, 3000, {0.2f, 0.4f, 0.6f, 1}),
                                   [&](Text m, bool s) { calls.emplace_back(m, s); }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(Text(), true));
    const std::string body = raw.Received();
    // Finds the picture inside the multipart body by its opening bytes, without relying on the
    // headers of the part.
    const std::size_t start = body.find("\xFF\xD8\xFF");
    ASSERT_NE(start, std::string::npos);
    const auto size = ht::PictureCodec::ReadSize(body.substr(start));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 2048);
    EXPECT_EQ(size->height, 1536);
}

// The sentence is chosen by the HTTP status alone: the reply's own "File too large" does not reach
// the callback. The sprite must be a real one, since a null one would fail before any request.
TEST_F(QornApiTest, RefusalsByHttpStatusReadAsSentences) {
    const std::vector<std::pair<int, std::string>> cases = {
        {413, "This is too large for the server to accept (HTTP error 413)."},
        {500, "The server ran into a problem: try again later (HTTP error 500)."},
        {503, "The server is not available right now: try again later (HTTP error 503)."},
    };
    for (const auto& [code, sentence] : cases) {
        SCOPED_TRACE(code);
        Answer("api/createAnimatronic.php", code, R"({"status":"error","message":"File too large"})");
        std::vector<std::pair<Text, bool>> calls;
        Run(QornApi::CreateAnimatronic("Bert", "d", "English", ht::Sprite::Solid(8, 8, {1, 0, 0, 1}),
                                       [&](Text m, bool s) { calls.emplace_back(m, s); }));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(Text(sentence), false));
    }
}

TEST(QornApiSettingsTest, TheBaseAddressMustEndWithASlashAndUseTls) {
    struct Case {
        const char* url;
        bool accepted;
        // A fragment of the reason. It is empty for accepted addresses, and as an empty text is
        // found in any string, the check below then holds by itself.
        const char* errorPart;
    };
    const std::vector<Case> cases = {
        {"https://lab.example.org/", true, ""},
        {"https://lab.example.org/hollowtide/", true, ""},
        {"http://127.0.0.1:8080/", true, ""},
        {"http://localhost:8080/lab/", true, ""},
        {"https://lab.example.org", false, "must end with \"/\""},
        {"https://lab.example.org/api", false, "must end with \"/\""},
        {"http://lab.example.org/", false, "must use https"},
        {"ftp://lab.example.org/", false, "not an absolute http(s) address"},
        {"lab.example.org/", false, "not an absolute http(s) address"},
        {"https://lab.example.org/?a=/", false, "query"},
        {"", false, "must end with"},
    };
    std::string error;
    // Sets a known address first, so that BaseUrl has something valid to hold when the first
    // refusal comes.
    ASSERT_TRUE(QornApi::SetBaseUrl("https://before.example/", error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Clears the reason left by an earlier case, which could otherwise satisfy this one's
        // check.
        error.clear();
        EXPECT_EQ(QornApi::SetBaseUrl(c.url, error), c.accepted);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // A refused address must not take effect, while an accepted one must be stored letter for
        // letter.
        if (!c.accepted) EXPECT_NE(QornApi::BaseUrl(), c.url);
        else EXPECT_EQ(QornApi::BaseUrl(), c.url);
    }
}

TEST(QornApiSettingsTest, TheEnvironmentSetsTheAddressUnlessItIsRefused) {
    std::string error;
    ASSERT_TRUE(QornApi::SetBaseUrl("https://before.example/", error));
    // Lacks the final slash, so RegisterLab has to turn it down and leave the address set before.
    ht::test::EnvironmentVariable bad("HOLLOWTIDE_LAB_URL", "https://from.environment.example");
    // Drops options registered earlier in the process, so that RegisterLab starts from an empty
    // set.
    ht::CommandLine::ClearOptions();
    RegisterLab();
    EXPECT_EQ(QornApi::BaseUrl(), "https://before.example/");
    ht::test::EnvironmentVariable good("HOLLOWTIDE_LAB_URL", "https://from.environment.example/");
    // The variable is read again at every call, so the corrected value takes effect without a
    // restart.
    RegisterLab();
    EXPECT_EQ(QornApi::BaseUrl(), "https://from.environment.example/");
    // The options are shared by the whole process, so they are cleared for the tests that follow.
    ht::CommandLine::ClearOptions();
}

TEST(QornApiSettingsTest, TheCommandLineOptionSetsOrRefusesTheAddress) {
    ht::CommandLine::ClearOptions();
    // Must come before Parse, because this is what makes --lab-url known.
    RegisterLab();
    std::string error;
    EXPECT_TRUE(ht::CommandLine::Parse({"--lab-url", "https://other.example/lab/"}, error)) << error;
    EXPECT_EQ(QornApi::BaseUrl(), "https://other.example/lab/");
    // A refused value makes the whole Parse fail and hands on the reason given by the address
    // check. The address taken from the first call stays in force.
    EXPECT_FALSE(ht::CommandLine::Parse({"--lab-url", "https://other.example/lab"}, error));
    EXPECT_NE(error.find("must end with \"/\""), std::string::npos) << error;
    EXPECT_EQ(QornApi::BaseUrl(), "https://other.example/lab/");
    ht::CommandLine::ClearOptions();
}

}  // namespace
}  // namespace hollowtide::test
