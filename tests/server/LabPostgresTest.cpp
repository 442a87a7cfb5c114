// Several server processes on one PostgreSQL database, as behind a load balancer: each shows the others'
// writes at once, their counts stay exact however the requests race, and the database's password never
// reaches a log. The cluster comes from scripts/test-postgres (CTest's "postgres" fixture, or scripts/test).
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "LabTestSupport.h"
#include "ServerProcess.h"
#include "storage/PgDatabase.h"
#include "storage/PgLabStore.h"
#include "storage/PgSql.h"

namespace ht::test {
namespace {

const std::string kEverything = "0001-01-01 00:00:00";

class LabPostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        key_ = std::string("processes.") + info->name();
        ASSERT_FALSE(TestPostgresUrl().empty())
            << "no PostgreSQL for the tests: set HT_TEST_POSTGRES_URL, or run them through CTest, whose fixture "
               "starts one (scripts/test-postgres)";
        url_ = CreateTestDatabase(key_);
        dir_ = std::filesystem::temp_directory_path() / ("ht-lab-pg-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        servers_.clear();
        std::filesystem::remove_all(dir_);
        if (!url_.empty()) DropTestDatabase(key_);
    }

    // A server process on the test's database with a data folder of its own: nothing is shared but the
    // database.
    ServerProcess& StartServer(const std::string& name, const std::string& database) {
        servers_.push_back(std::make_unique<ServerProcess>(
            HT_LAB_SERVER_BINARY, dir_ / (name + ".log"),
            ServerProcessOptions{{"--data-dir", (dir_ / name).string(), "--database", database, "--threads", "4"}}));
        return *servers_.back();
    }

    std::string key_;
    std::string url_;
    std::filesystem::path dir_;
    std::vector<std::unique_ptr<ServerProcess>> servers_;
};

Json Post(const ServerProcess& server, const std::string& endpoint, const Fields& fields) {
    Reply reply = PostForm(server.BaseUrl() + "api/" + endpoint, fields);
    EXPECT_EQ(reply.code, 200) << endpoint << ": " << reply.body;
    return Json::parse(reply.body, nullptr, false);
}

// The password the test cluster's address holds (between "lab:" and "@").
std::string PasswordOf(const std::string& url) {
    auto start = url.find("lab:") + 4;
    return url.substr(start, url.find('@') - start);
}

TEST_F(LabPostgresTest, TwoProcessesSeeEachOthersWritesAndCountLikesExactly) {
    // Both start at once on an empty database: one migrates it, the other waits and finds it done.
    ServerProcess& a = StartServer("a", url_);
    ServerProcess& b = StartServer("b", url_);
    ASSERT_TRUE(a.WaitListening()) << a.Log();
    ASSERT_TRUE(b.WaitListening()) << b.Log();

    // A creation through A is in B's lists at once (a player's next request may reach either), though B
    // holds a list from before it.
    EXPECT_EQ(PostForm(b.BaseUrl() + "api/getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}}).body,
              R"({"status":"ok","message":"Not found"})");
    EXPECT_EQ(PostForm(b.BaseUrl() + "api/animatronicsList.php", {}).body, R"({"status":"ok","message":"Not found"})");
    ASSERT_EQ(Post(a, "createUser.php", {{"username", "Ann"}, {"deviceId", "device-ann"}})["status"], "ok");
    Reply created = PostMultipart(a.BaseUrl() + "api/createAnimatronic.php",
                                  {{"animatronicName", "Bob"},
                                   {"animatronicDescription", "d"},
                                   {"language", "English"},
                                   {"deviceId", "device-ann"}},
                                  {{"file", "a.jpg", "image/jpeg", MakeJpeg(40, 30)}});
    ASSERT_EQ(created.body, R"({"status":"ok","message":"Animatronic created"})");
    Json list = Post(b, "getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}});
    ASSERT_TRUE(list.is_array()) << list.dump();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["creatorUsername"], "Ann");
    Json cards = Post(b, "animatronicsList.php", {});
    ASSERT_TRUE(cards.is_array()) << cards.dump();
    EXPECT_EQ(cards[0]["name"], "Bob");
    // B serves the picture A stored, and both show the creator by the same hash (one salt for all).
    std::string image = list[0]["image"];
    ASSERT_TRUE(image.starts_with(b.BaseUrl() + "images/")) << image;
    Reply picture = Get(image);
    EXPECT_EQ(picture.code, 200);
    EXPECT_EQ(picture.contentType, "image/jpeg");
    EXPECT_GT(picture.body.size(), 100u);
    EXPECT_EQ(Post(a, "animatronicData.php", {{"animatronicId", "1"}})["creatorDeviceId"],
              Post(b, "animatronicData.php", {{"animatronicId", "1"}})["creatorDeviceId"]);

    // A rename through B reaches A's incremental list, which held the old name.
    EXPECT_EQ(Post(a, "getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}})[0]["creatorUsername"], "Ann");
    ASSERT_EQ(Post(b, "createUser.php", {{"username", "Annie"}, {"deviceId", "device-ann"}})["message"],
              "User renamed");
    EXPECT_EQ(Post(a, "getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}})[0]["creatorUsername"],
              "Annie");

    // Likes from many clients on both at once. Fans 0-47 like once; fans 48-63 toggle twice, from both
    // processes at the same moment, and so end where they began.
    constexpr int kOnce = 48, kTwice = 16;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kOnce + kTwice; ++i) {
        clients.emplace_back([&, i] {
            std::string device = "fan-" + std::to_string(i);
            std::vector<const ServerProcess*> targets{i % 2 == 0 ? &a : &b};
            if (i >= kOnce) targets = {&a, &b};
            std::vector<std::thread> toggles;
            for (const ServerProcess* target : targets) {
                toggles.emplace_back([&, target] {
                    Reply reply = PostForm(target->BaseUrl() + "api/like.php",
                                           {{"deviceId", device}, {"animatronicId", "1"}});
                    if (reply.code != 200 || reply.body.find(R"("status":"ok")") == std::string::npos) ++failures;
                });
            }
            for (auto& toggle : toggles) toggle.join();
        });
    }
    for (auto& client : clients) client.join();
    EXPECT_EQ(failures, 0);
    for (ServerProcess* server : {&a, &b}) {
        SCOPED_TRACE(server->BaseUrl());
        EXPECT_EQ(Post(*server, "checkLike.php", {{"deviceId", "fan-1"}, {"animatronicId", "1"}})["likes"], kOnce);
        EXPECT_EQ(Post(*server, "checkLike.php", {{"deviceId", "fan-50"}, {"animatronicId", "1"}})["liked"], false);
        EXPECT_EQ(Post(*server, "getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}})[0]["likes"], kOnce);
        EXPECT_EQ(Post(*server, "animatronicsList.php", {{"sort", "Likes"}})[0]["likes"], kOnce);
    }
    // The count is the rows, not only what the replies said.
    lab::PgConnection db(url_);
    EXPECT_EQ(db.Query("SELECT count(*) FROM likes").Int(0, 0), kOnce);
    EXPECT_EQ(db.Query("SELECT likes FROM animatronics WHERE id = 1").Int(0, 0), kOnce);

    // Neither log holds the database's password; both name the database without it.
    std::string password = PasswordOf(url_);
    ASSERT_GT(password.size(), 8u);
    for (ServerProcess* server : {&a, &b}) {
        EXPECT_EQ(server->Stop(), 0);
        std::string log = server->Log();
        EXPECT_EQ(log.find(password), std::string::npos) << log;
        EXPECT_NE(log.find("database postgresql://lab:***@"), std::string::npos) << log;
    }
}

TEST_F(LabPostgresTest, ADatabaseThatCannotBeUsedStopsTheStartWithoutShowingThePassword) {
    lab::PgConnection(url_).Execute(
        "CREATE TABLE schema_version (version INTEGER NOT NULL);"
        "INSERT INTO schema_version VALUES (99)");
    std::string wrongPassword = url_;
    std::string password = PasswordOf(url_);
    wrongPassword.replace(wrongPassword.find(password), password.size(), "not-the-password-4711");
    struct Case {
        const char* name;
        std::string database;
        const char* message;
        std::string secret;
    };
    const Case cases[] = {
        {"newer schema", url_, "written by a newer server (schema 99)", password},
        {"wrong password", wrongPassword, "password authentication failed", "not-the-password-4711"},
        {"not an address", "mysql://root:hunter2@db/lab", "expected a postgresql:// address", "hunter2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerProcess& server = StartServer(std::string("refused-") + std::to_string(&c - cases), c.database);
        EXPECT_FALSE(server.WaitListening());
        int status = server.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
        std::string log = server.Log();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(log.find(c.secret), std::string::npos) << log;
    }
}

// The database drops every connection (a restart, an administrator): the pooled ones are dead, and the next
// requests must not fail for it. Concurrent requests first, so that the pool holds several.
TEST_F(LabPostgresTest, RequestsCarryOnWhenTheDatabaseDropsTheConnections) {
    ServerProcess& server = StartServer("a", url_);
    ASSERT_TRUE(server.WaitListening()) << server.Log();
    ASSERT_EQ(Post(server, "createUser.php", {{"username", "Ann"}, {"deviceId", "device-ann"}})["status"], "ok");
    auto concurrently = [&](const std::string& endpoint, const Fields& fields) {
        std::vector<std::thread> threads;
        std::atomic<int> failures{0};
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&] {
                if (PostForm(server.BaseUrl() + "api/" + endpoint, fields).code != 200) ++failures;
            });
        }
        for (auto& thread : threads) thread.join();
        return failures.load();
    };
    EXPECT_EQ(concurrently("checkUser.php", {{"deviceId", "device-ann"}}), 0);

    lab::PgConnection admin(TestPostgresUrl());
    auto name = url_.find("@/") + 2;  // postgresql://lab:PASSWORD@/NAME?host=FOLDER
    std::string database = url_.substr(name, url_.find('?') - name);
    lab::PgResult dropped = admin.Query(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1 AND pid <> pg_backend_pid()",
        {database});
    ASSERT_GE(dropped.Rows(), 1);

    EXPECT_EQ(concurrently("checkUser.php", {{"deviceId", "device-ann"}}), 0);
    EXPECT_EQ(concurrently("getLastAnimatronicsList.php", {{"lastUpdatedTime", kEverything}}), 0);
    EXPECT_EQ(Post(server, "like.php", {{"deviceId", "fan"}, {"animatronicId", "1"}})["message"], "Not found");
    EXPECT_EQ(Post(server, "createUser.php", {{"username", "Bea"}, {"deviceId", "device-bea"}})["status"], "ok");
    EXPECT_EQ(server.Stop(), 0);
}

// A database of the first schema, with rows in it, takes the second: its rows come with the first read of
// the changes, and a write after that read with the next one.
TEST_F(LabPostgresTest, MigratesADatabaseOfTheFirstSchema) {
    {
        lab::PgConnection db(url_);
        db.Execute(lab::pgsql::kMigrations[0]);
        db.Execute(
            "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (1);"
            "INSERT INTO users VALUES (1, 'dev', 'Ann', 'ann', '2026-01-01 00:00:00', '2026-01-01 00:00:00');"
            "INSERT INTO animatronics (id, creator_id, name, description, image, language, created_at, updated_at)"
            " VALUES (7, 1, 'Old', 'd', 'x.jpg', 'English', '2026-01-01 00:00:00', '2026-01-01 00:00:00');");
    }
    lab::PgLabStore store({url_});
    lab::AnimatronicChanges first = store.ChangesSince(0);
    ASSERT_EQ(first.records.size(), 1u);
    EXPECT_EQ(first.records[0].name, "Old");
    EXPECT_TRUE(store.ChangesSince(first.position).records.empty());

    ASSERT_TRUE(store.ToggleLike("fan", 7, "2026-01-02 00:00:00"));
    EXPECT_NE(store.ChangeMark(), first.mark);
    lab::AnimatronicChanges next = store.ChangesSince(first.position);
    ASSERT_EQ(next.records.size(), 1u);
    EXPECT_EQ(next.records[0].likes, 1);
    EXPECT_EQ(lab::PgConnection(url_).Query("SELECT version FROM schema_version").Int(0, 0),
              lab::PgLabStore::SchemaVersion());
}

// A write that began before a reader looked and commits after it is not lost, although writes that began
// later committed first: the reader's next look still has it.
TEST_F(LabPostgresTest, AWriteThatCommitsLateIsStillInTheNextLook) {
    lab::PgLabStore store({url_});
    ASSERT_EQ(store.SaveUser("dev", "Ann", "ann", "2026-01-01 00:00:00"), lab::SaveUserResult::Created);
    for (const char* name : {"Slow", "Quick"}) {
        ASSERT_EQ(store.CreateAnimatronic("dev", {name, "d", std::string(name) + ".jpg", "English", "bytes"},
                                          "2026-01-01 00:00:00", "2026-01-01 00:00:00", 100)
                      .result,
                  lab::CreateResult::Created);
    }
    lab::AnimatronicChanges seen = store.ChangesSince(0);
    ASSERT_EQ(seen.records.size(), 2u);

    // The slow like takes its id first and holds it open; the quick one comes after and commits at once.
    lab::PgConnection slow(url_);
    slow.Execute("BEGIN");
    slow.Execute("UPDATE animatronics SET likes = likes + 1, version = pg_current_xact_id()::text::bigint WHERE id = 1");
    ASSERT_TRUE(store.ToggleLike("fan", 2, "2026-01-01 00:00:01"));
    // Rows already seen may come again (the cluster's other databases hold the horizon back too).
    auto likesOf = [](const std::vector<lab::AnimatronicRecord>& records, const std::string& name) {
        auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
        return record != records.end() ? record->likes : -1;
    };
    lab::AnimatronicChanges middle = store.ChangesSince(seen.position);
    EXPECT_EQ(likesOf(middle.records, "Quick"), 1);
    EXPECT_NE(likesOf(middle.records, "Slow"), 1);  // not committed yet
    slow.Execute("COMMIT");

    EXPECT_EQ(likesOf(store.ChangesSince(middle.position).records, "Slow"), 1);
}

TEST(PgAddressTest, PasswordsAreRedactedForLogs) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"postgresql://lab:s3cret@db.example.org:5432/lab", "postgresql://lab:***@db.example.org:5432/lab"},
        {"postgres://lab:p%40ss@db/lab?sslmode=require", "postgres://lab:***@db/lab?sslmode=require"},
        {"postgresql://lab@db/lab", "postgresql://lab@db/lab"},
        {"postgresql://db/lab?user=lab&password=s3cret&sslmode=require",
         "postgresql://db/lab?user=lab&password=***&sslmode=require"},
        {"postgresql:///lab?host=/run/pg&PASSWORD=s3cret", "postgresql:///lab?host=/run/pg&PASSWORD=***"},
        {"postgresql://lab:a:b@c@db/lab", "postgresql://lab:***@db/lab"},
    };
    for (const Case& c : cases) EXPECT_EQ(lab::RedactPassword(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace ht::test
