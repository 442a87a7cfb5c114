// The driver's lab commands: a script calls the client and reads the callbacks in the trace.
#include <gtest/gtest.h>

#include "LabFixture.h"
#include "lab/LabSetup.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Script.h"

namespace hollowtide::test {
namespace {

// Plays short scripts through the driver against the fixture's stub server and checks what the lab
// commands leave in the trace. RunScript parses the text and runs it on the fixture's engine;
// LabLines then picks the lines of type "lab" out of the trace. Canned answers have to be set
// before the script runs, since the stub answers 404 for a path without one.
class LabDriverCommandsTest : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        RegisterLabCommands();
    }
    int RunScript(const std::string& text) {
        std::string error;
        auto script = ht::ParseScript(text, "lab.script", error);
        EXPECT_TRUE(script) << error;
        ht::Driver driver(*engine, 60);
        return driver.Run(*script);
    }
    std::vector<ht::Json> LabLines() const {
        std::vector<ht::Json> lines;
        // The empty default lets a trace line without a type be passed over.
        for (const ht::Json& line : traced)
            if (line.value("type", "") == "lab") lines.push_back(line);
        return lines;
    }
};

TEST_F(LabDriverCommandsTest, CallsWaitsAndTracesTheCallbacks) {
    Answer("api/checkUser.php", 200, R"({"status":"ok","is_exist":true,"username":"Amy"})");
    Answer("api/like.php", 200, R"({"status":"ok","liked":true,"likes":3})");
    Answer("api/getLastAnimatronicsList.php", 200, R"([{"id":2,"name":"Bert","likes":1}])");
    Answer("api/animatronicsList.php", 200, R"({"status":"ok","message":"Not found"})");
    Answer("api/animatronicData.php", 200, R"({"status":"ok","id":2,"creatorDeviceId":"0123456789abcdef"})");
    ASSERT_EQ(RunScript("lab-call CheckUser\n"
                        "lab-call Like 2\n"
                        "lab-wait\n"
                        "lab-call LoadAnimatronics\n"
                        "lab-call GetAnimatronicsList\n"
                        "lab-call GetAnimatronicInfo 2\n"
                        "lab-wait\n"
                        "lab-cache\n"),
              ht::Driver::kPassed);
    const auto lines = LabLines();
    // Five calls give one callback line apiece, and lab-cache gives the sixth.
    ASSERT_EQ(lines.size(), 6u);
    std::map<std::string, std::string> args;
    // Keyed by operation, so the order in which replies arrive does not matter. Callback lines
    // carry "args", the cache line carries "records" instead.
    for (const auto& line : lines) args[line["op"]] = line.contains("args") ? line["args"].dump() : line["records"].dump();
    EXPECT_EQ(args["CheckUser"], R"(["Amy",true])");
    EXPECT_EQ(args["Like"], R"([null,true,3])");
    // An "ok" reply with a message and no list comes through as no error and an empty list.
    EXPECT_EQ(args["GetAnimatronicsList"], R"([null,[]])");
    EXPECT_NE(args["GetAnimatronicInfo"].find(R"("id":2,)"), std::string::npos);
    // The trace shortens the device id: "0123456789abcdef" is written as "0123...".
    EXPECT_NE(args["GetAnimatronicInfo"].find(R"("creatorDeviceId":"0123...")"), std::string::npos)
        << args["GetAnimatronicInfo"];
    // Fields the canned reply leaves out are null, except lastTimeLikesUpdate, which shows the
    // fixture's fixed time, 2026-12-23 09:30:05.
    const std::string record = R"({"id":2,"name":"Bert","description":null,"image":null,"language":null,"likes":1,)"
                               R"("created_at":null,"creatorId":null,"creatorUsername":null,)"
                               R"("lastTimeLikesUpdate":"2026-12-23 09:30:05"})";
    EXPECT_EQ(args["LoadAnimatronics"], "[null,[" + record + "]]");
    EXPECT_EQ(args["cache"], "[" + record + "]");
    EXPECT_EQ(lines.back()["op"], "cache");
}

TEST_F(LabDriverCommandsTest, ScriptFaults) {
    // In order: an unknown call, a missing id, an id that is not a number, and a picture path that
    // does not exist.
    for (const char* script : {"lab-call Fly\n", "lab-call Like\n", "lab-call Like two\n",
                               "lab-call CreateAnimatronic A B English /no/such/picture.png\n"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(RunScript(script), ht::Driver::kScriptError);
    }
}

}  // namespace
}  // namespace hollowtide::test
