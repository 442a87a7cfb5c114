// The hollowtide-lab-server program itself: it starts from flags, answers, and stops cleanly on SIGTERM; on
// a disk that fills up it acknowledges only the creations it stored whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerProcess.h"
#include "TestHttpClient.h"
#include "platform/picture/PictureEncoder.h"

namespace ht::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("ht-lab-program-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A PNG of noise: it stays about 4 bytes a pixel however it is encoded again.
std::string NoisePng(uint32_t side) {
    std::string rgba(size_t{side} * side * 4, '\0');
    uint32_t state = side;
    for (char& byte : rgba) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return PictureEncoder::Png(reinterpret_cast<const uint8_t*>(rgba.data()), side, side);
}

TEST(LabServerProgramTest, ServesAndStopsOnSigterm) {
    auto dir = FreshFolder("serve");
    ServerProcess server(HT_LAB_SERVER_BINARY, dir / "server.log", {{"--data-dir", (dir / "data").string()}});
    ASSERT_TRUE(server.WaitListening()) << server.Log();
    // The port is chosen by the system; the program says which.
    std::string base = server.BaseUrl();
    EXPECT_TRUE(base.starts_with("http://127.0.0.1:")) << base;

    EXPECT_EQ(Get(base + "health").code, 200);
    EXPECT_EQ(PostForm(base + "api/createUser.php", {{"username", "Ann"}, {"deviceId", "program-device"}}).body,
              R"({"status":"ok","message":"User created"})");

    int status = server.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string text = server.Log();
    EXPECT_NE(text.find("POST /api/createUser.php 200"), std::string::npos) << text;
    EXPECT_EQ(text.find("program-device"), std::string::npos) << text;
    EXPECT_NE(text.find("stopped"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "lab.sqlite"));
    std::filesystem::remove_all(dir);
}

// No file of the server may grow past 256 KiB, as if the disk were full: a picture that does not fit fails
// part-way through its write. Its creation must then be refused, with neither its row nor any file left.
TEST(LabServerProgramTest, FullDiskAcknowledgesOnlyWholePictures) {
    auto dir = FreshFolder("full");
    ServerProcessOptions options{{"--data-dir", (dir / "data").string(), "--quiet"}, 256 * 1024};
    ServerProcess server(HT_LAB_SERVER_BINARY, dir / "server.log", options);
    ASSERT_TRUE(server.WaitListening()) << server.Log();
    std::string base = server.BaseUrl();
    ASSERT_EQ(PostForm(base + "api/createUser.php", {{"username", "Ann"}, {"deviceId", "full-disk"}}).body,
              R"({"status":"ok","message":"User created"})");

    struct Case {
        const char* name;
        uint32_t side;  // the stored picture is about 4 * side * side bytes
        bool fits;
    };
    const Case cases[] = {
        {"fits", 160, true},        // ~100 KB
        {"just over", 260, false},  // ~270 KB: the last bytes fail
        {"far over", 700, false},   // ~2 MB: fails early
        {"fits after them", 120, true},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply = PostMultipart(base + "api/createAnimatronic.php",
                                    {{"animatronicName", c.name},
                                     {"animatronicDescription", "noise"},
                                     {"language", "English"},
                                     {"deviceId", "full-disk"}},
                                    {{"file", "animatronicImage.png", "image/png", NoisePng(c.side)}});
        auto json = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(json.is_object()) << reply.code << " " << reply.body;
        EXPECT_EQ(json["status"], std::string(c.fits ? "ok" : "error")) << reply.body;
        if (c.fits) ++stored;

        // Every file in the pictures folder is one a listed creation names, complete: no temporary file,
        // no picture cut short or without a row.
        nlohmann::json list = nlohmann::json::parse(
            PostForm(base + "api/getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).body,
            nullptr, false);
        ASSERT_TRUE(list.is_array()) << list.dump();
        EXPECT_EQ(static_cast<int>(list.size()), stored);
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "data" / "images")) {
            std::string name = entry.path().filename().string();
            if (name == ".server-lock") continue;
            ++files;
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
        EXPECT_EQ(files, stored);
        for (const auto& record : list) {
            Reply picture = Get(record["image"].get<std::string>());
            EXPECT_EQ(picture.code, 200) << record.dump();
            std::string name = record["name"];
            uint32_t side = name == "fits" ? 160 : 120;
            EXPECT_GT(picture.body.size(), size_t{side} * side * 4) << name;  // whole, not cut short
        }
    }
    server.Stop();
    std::filesystem::remove_all(dir);
}

TEST(LabServerProgramTest, BadFlagExitsWithUsage) {
    auto dir = FreshFolder("flag");
    std::string command = std::string(HT_LAB_SERVER_BINARY) + " --port nope 2>" + (dir / "err").string();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string text = ReadAll(dir / "err");
    EXPECT_NE(text.find("--port"), std::string::npos) << text;
    EXPECT_NE(text.find("HT_LAB_"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ht::test
