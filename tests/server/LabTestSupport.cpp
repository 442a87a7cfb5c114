/*
 * Runs each test against a real lab server that has its own data folder and a clock the test
 * controls. SetUp() fills config_, creates a PostgreSQL database if the fixture asks for one, sets
 * the clock and calls Restart(), which starts the server and stores its address in base_. Requests
 * go over HTTP through the client helpers, while StoredState() reads the storage directly, past
 * the server. The picture makers supply upload bytes, and TearDown() stops the server before it
 * removes what the server used.
 */
#include "LabTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "lab/TimeText.h"
#include "storage/PgDatabase.h"

namespace ht::test {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Draws red rising to the right and green rising downwards over a constant blue, so the same size
// and format start from the same pixels. The image is saved to a temporary file, read back as
// bytes and deleted.
std::string MakePicture(int width, int height, bool png) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = row + 4 * x;
            // Scaled by the width, so the result stays below 255: for width 36 the last column
            // gives 35 * 255 / 36 = 247.
            pixel[0] = static_cast<uint8_t>(x * 255 / width);
            pixel[1] = static_cast<uint8_t>(y * 255 / height);
            pixel[2] = 128;
            pixel[3] = 255;
        }
    }
    // The process id keeps test programs that run side by side from overwriting each other's file.
    // Within one process the name is reused, which works as long as pictures are made one after
    // another.
    auto path = std::filesystem::temp_directory_path() /
                ("ht-picture-" + std::to_string(getpid()) + (png ? ".png" : ".jpg"));
    int rc = png ? IMG_SavePNG(surface, path.c_str()) : IMG_SaveJPG(surface, path.c_str(), 75);
    SDL_FreeSurface(surface);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    std::string bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace

std::string MakeJpeg(int width, int height) { return MakePicture(width, height, false); }
std::string MakePng(int width, int height) { return MakePicture(width, height, true); }

std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the 8-byte signature, the 4-byte chunk length 13 and the chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first: 300 becomes 00 00 01 2C. The shift must
        // be signed, since the loop ends when it reaches -8.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    // The last five of the 13 header bytes: 8 bits per channel, colour type 6 (RGB with alpha),
    // then zeros for compression, filter and interlace.
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(64, '\0');
    return bytes;
}

std::string TestPostgresUrl() {
    // A variable that is set but empty counts as unset, and the fixture's state file is tried
    // next.
    if (const char* url = std::getenv("HT_TEST_POSTGRES_URL"); url != nullptr && *url != '\0') return url;
    std::ifstream state(HT_TEST_POSTGRES_STATE);
    std::string url;
    // If the file is missing, getline fails and leaves the string empty, which callers take as "no
    // cluster".
    std::getline(state, url);
    return url;
}

namespace {

// Database names are ours: letters, digits and "_" only, so they go into the SQL text as they are.
std::string DatabaseName(const std::string& key) {
    // The process id separates runs that share the cluster. The hash turns a key of any length
    // into at most ten digits, which keeps the name within PostgreSQL's identifier limit. The same
    // key gives the same name within a process, so DropTestDatabase() finds what
    // CreateTestDatabase() made.
    std::string name = "ht_" + std::to_string(getpid()) + "_" +
                       std::to_string(std::hash<std::string>{}(key) % 1000000007);
    return name;
}

std::string WithDatabase(const std::string& url, const std::string& name) {
    // The cluster's address names the database "postgres" before its parameters.
    auto at = url.find("/postgres?");
    // The 9 is the length of "/postgres", so the "?" and the parameters stay: "/postgres?a=b" with
    // the name "ht_7_42" becomes "/ht_7_42?a=b".
    return at == std::string::npos ? url : url.substr(0, at) + "/" + name + url.substr(at + 9);
}

}  // namespace

std::string CreateTestDatabase(const std::string& key) {
    std::string admin = TestPostgresUrl();
    if (admin.empty()) return "";
    std::string name = DatabaseName(key);
    lab::PgConnection connection(admin);
    // FORCE ends sessions that are still connected, which would otherwise make the drop fail. The
    // drop and the create are sent separately because PostgreSQL refuses both inside a transaction
    // block, and several statements in one string run as one transaction.
    connection.Execute(("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
    connection.Execute(("CREATE DATABASE " + name).c_str());
    return WithDatabase(admin, name);
}

void DropTestDatabase(const std::string& key) {
    std::string admin = TestPostgresUrl();
    if (admin.empty()) return;
    lab::PgConnection connection(admin);
    connection.Execute(("DROP DATABASE IF EXISTS " + DatabaseName(key) + " WITH (FORCE)").c_str());
}

void LabServerTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative char values. "Suite.Case/0"
        // becomes "Suite_Case_0", which is usable as a single folder name.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    dataDir_ = std::filesystem::temp_directory_path() / ("ht-lab-" + std::to_string(getpid()) + "-" + name);
    // Process ids are reused, so an earlier run that was cut short may have left a folder of the
    // same name.
    std::filesystem::remove_all(dataDir_);
    config_.lab.dataDir = dataDir_.string();
    config_.lab.publicUrl.clear();
    config_.lab.hideAfterReports = 3;
    // Port 0 lets the system choose a free port, so the address is known only once the server has
    // started; Restart() reads it then.
    config_.http.port = 0;
    config_.http.threads = 4;
    if (OnPostgres()) {
        // A failed assertion leaves SetUp() here, with databaseKey_ still empty, so TearDown()
        // does not try to drop a database.
        ASSERT_FALSE(TestPostgresUrl().empty())
            << "no PostgreSQL for the tests: set HT_TEST_POSTGRES_URL, or run them through CTest, whose fixture "
               "starts one (scripts/test-postgres)";
        // Set before the database is created, so that TearDown() drops it even when a later step
        // of SetUp() fails.
        databaseKey_ = name;
        config_.database = CreateTestDatabase(databaseKey_);
    }
    // The clock is set before the server exists, so the server never sees the initial time 0.
    SetNow("2026-05-01 12:00:00");
    Restart();
}

void LabServerTest::TearDown() {
    server_.reset();
    std::filesystem::remove_all(dataDir_);
    if (!databaseKey_.empty()) DropTestDatabase(databaseKey_);
}

void LabServerTest::Restart() {
    // The old server must be gone before the new one is built. Assignment alone would construct
    // the second while the first still held the same data.
    server_.reset();
    // The clock callback reads nowSeconds_ on each call, so SetNow() takes effect without a
    // restart. The value is atomic because the server may ask for the time from its own threads.
    server_ = std::make_unique<lab::LabServer>(
        config_, [this] { return lab::TimePoint(std::chrono::seconds(nowSeconds_.load())); }, &log_);
    server_->Start();
    // Read again after each start, since with port 0 the address can change. Requests append
    // "api/" directly, so it has to end in a slash.
    base_ = server_->PublicUrl();
}

void LabServerTest::SetNow(const std::string& text) {
    auto time = lab::ParseTime(text);
    ASSERT_TRUE(time) << text;
    // The bare count is later read back as seconds, so this depends on lab::TimePoint ticking in
    // seconds.
    nowSeconds_ = time->time_since_epoch().count();
}

std::string LabServerTest::NowText() const {
    return lab::FormatTime(lab::TimePoint(std::chrono::seconds(nowSeconds_.load())));
}

Reply LabServerTest::Call(const std::string& endpoint, const Fields& fields) {
    return PostForm(base_ + "api/" + endpoint, fields);
}

Json LabServerTest::CallJson(const std::string& endpoint, const Fields& fields) {
    Reply reply = Call(endpoint, fields);
    EXPECT_EQ(reply.code, 200) << endpoint << ": " << reply.body;
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing out of the test.
    return Json::parse(reply.body, nullptr, false);
}

Reply LabServerTest::Upload(const Fields& fields, const std::string& picture, const std::string& contentType) {
    return PostMultipart(base_ + "api/createAnimatronic.php", fields,
                         {{"file", "animatronicImage.jpg", contentType, picture}});
}

void LabServerTest::CreateUser(const std::string& name, const std::string& deviceId) {
    Json reply = CallJson("createUser.php", {{"username", name}, {"deviceId", deviceId}});
    // A fatal assertion in a helper returns from the helper only; the calling test is marked as
    // failed but carries on.
    ASSERT_EQ(reply["status"], "ok") << reply.dump();
}

void LabServerTest::CreateAnimatronic(const std::string& deviceId, const std::string& name,
                                      const std::string& language) {
    // Encoded once per process, so all animatronics made here share identical picture bytes.
    static const std::string picture = MakeJpeg(36, 48);
    Reply reply = Upload({{"animatronicName", name},
                          {"animatronicDescription", "A bear that waits in the dark"},
                          {"language", language},
                          {"deviceId", deviceId}},
                         picture);
    // Compares the whole body as text, so key order and spacing count too.
    ASSERT_EQ(reply.body, R"({"status":"ok","message":"Animatronic created"})");
}

std::string LabServerTest::StoredState() const {
    std::string state;
    if (!config_.database.empty()) {
        lab::PgConnection db(config_.database);
        for (const char* sql : {"SELECT * FROM users ORDER BY 1, 2", "SELECT * FROM animatronics ORDER BY 1, 2",
                                "SELECT * FROM likes ORDER BY 1, 2", "SELECT * FROM reports ORDER BY 1, 2",
                                "SELECT name, md5(bytes) FROM pictures ORDER BY 1"}) {
            // Without ORDER BY, the database may return unchanged rows in a different order, and
            // equal states would give different snapshots. Each value is followed by "|", so a row
            // with a and b reads "a|b|".
            lab::PgResult rows = db.Query(sql);
            state += std::string(sql) + ":\n";
            for (int row = 0; row < rows.Rows(); ++row) {
                for (int column = 0; column < rows.Columns(); ++column) state += rows.Text(row, column) + '|';
                state += '\n';
            }
        }
        return state;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(server_->DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return "cannot open";
    }
    for (const char* table : {"users", "animatronics", "likes", "reports"}) {
        std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1, 2";
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        state += std::string(table) + ":\n";
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = sqlite3_column_text(statement, column);
                // An SQL NULL comes back as a null pointer, which must not be appended to a
                // string.
                state += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
                state += '|';
            }
            state += '\n';
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // A directory is listed in no particular order; the set sorts the names so that snapshots can
    // be compared.
    std::set<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_ / "images")) {
        pictures.insert(entry.path().filename().string());
    }
    for (const auto& name : pictures) state += "picture " + name + "\n";
    return state;
}

}  // namespace ht::test
