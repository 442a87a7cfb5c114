/*
 * Checks that AnalyticsSink::Track sends an event two ways: to the trace, read back with Lines,
 * and to analytics.jsonl in the user data folder, one JSON object a line. The sink is static, so
 * Reset stands for a new run of the program, and UserData::SetRoot decides which folder's file is
 * written. FileLines brings the file into the same form as the trace, so both can be compared with
 * the same expected values.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SdkFixture.h"

namespace ht::test {
namespace {

class AnalyticsSinkTest : public SdkFixture {
protected:
    // The events file's lines, without their wall-clock time.
    std::vector<Json> FileLines(const std::string& folder) const {
        std::vector<Json> lines;
        // A file that cannot be read counts as empty text and gives no lines, so the caller's
        // comparison fails rather than this helper.
        std::istringstream in(DurableFile::Read(folder + "/analytics.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);) {
            Json parsed = Json::parse(line);
            EXPECT_TRUE(parsed["time"].is_string()) << line;
            parsed.erase("time");
            lines.push_back(parsed);
        }
        return lines;
    }
};

TEST_F(AnalyticsSinkTest, EventsGoToTheTraceAndToTheFileInOrderWithTheirProperties) {
    AnalyticsSink::Properties props = AnalyticsSink::Properties::object();
    props["night"] = 3.0;
    props["difficult"] = "Easy";
    props["sent"] = false;
    AnalyticsSink::Track("Win", props);
    AnalyticsSink::Track("GiftOpen");
    // An empty object is not the same as no properties: this event keeps "props": {}, while
    // GiftOpen above gets no "props" key.
    AnalyticsSink::Track("Empty", AnalyticsSink::Properties::object());

    EXPECT_EQ(Lines("analytics"),
              (std::vector<Json>{
                  Json{{"event", "Win"}, {"props", props}},
                  Json{{"event", "GiftOpen"}},
                  Json{{"event", "Empty"}, {"props", Json::object()}}}));
    // Key order is kept: what the service sees is what the game set.
    EXPECT_EQ(Lines("analytics")[0]["props"].dump(), R"({"night":3.0,"difficult":"Easy","sent":false})");
    EXPECT_EQ(FileLines(dir.path()),
              (std::vector<Json>{Json{{"event", "Win"}, {"props", props}}, Json{{"event", "GiftOpen"}},
                                 Json{{"event", "Empty"}, {"props", Json::object()}}}));
}

TEST_F(AnalyticsSinkTest, TheFileIsAppendedToAcrossRunsAndFollowsTheUserDataFolder) {
    AnalyticsSink::Track("First");
    AnalyticsSink::Reset();  // a new run of the program
    AnalyticsSink::Track("Second");
    EXPECT_EQ(FileLines(dir.path()), (std::vector<Json>{Json{{"event", "First"}}, Json{{"event", "Second"}}}));

    TempDir other;
    UserData::SetRoot(other.path());
    AnalyticsSink::Track("Third");
    EXPECT_EQ(FileLines(other.path()), (std::vector<Json>{Json{{"event", "Third"}}}));
    // The first folder's file still has its two lines, so the third event went to the new folder
    // alone.
    EXPECT_EQ(FileLines(dir.path()).size(), 2u);
}

TEST_F(AnalyticsSinkTest, AnUnwritableFileStillTracesEveryEvent) {
    // The folder is removed after SetRoot, so the file has nowhere to go by the time Track runs.
    UserData::SetRoot(dir.File("gone"));
    std::filesystem::remove_all(dir.File("gone"));
    AnalyticsSink::Track("One");
    AnalyticsSink::Track("Two");
    EXPECT_EQ(Lines("analytics").size(), 2u);
    EXPECT_EQ(Warnings().size(), 1u);  // said once, not for every event
}

}  // namespace
}  // namespace ht::test
