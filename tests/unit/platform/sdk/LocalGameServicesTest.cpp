/*
 * Exercises a record store for leaderboards, achievements and saved games, which can live purely
 * in memory or be tied to a JSON file. Stores built without a path are used to check ranking,
 * merging and the text form that Encode writes and Decode reads. Stores built on a path in a
 * temporary folder also show what a report leaves on disk and what a later store gets back through
 * Load. Each test builds its own stores, so no records pass from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/LocalGameServices.h"
#include "platform/services/DurableFile.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

// Drops the dates, so one comparison checks the order and the number of scores together. A board
// that was never reported to gives an empty list.
std::vector<int64_t> ScoresOf(const LocalGameServices& records, const std::string& board) {
    std::vector<int64_t> scores;
    for (const auto& s : records.BestScores(board)) scores.push_back(s.score);
    return scores;
}

TEST(LocalGameServicesTest, ABoardKeepsItsTenBestHighestFirst) {
    TempDir dir;
    LocalGameServices records(dir.File("gs.json"));
    // The first ten reports fill the board with 1 to 10. After that 0 ranks below all of them and
    // 11 pushes out 1, which leaves 11 down to 2. The report of 0 must still return true.
    for (int64_t s : {5, 1, 9, 3, 7, 2, 8, 6, 4, 10, 0, 11}) ASSERT_TRUE(records.ReportScore("b", s, "d"));
    EXPECT_EQ(ScoresOf(records, "b"), (std::vector<int64_t>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_TRUE(ScoresOf(records, "other").empty());
}

TEST(LocalGameServicesTest, AnEqualScoreGoesAfterTheEarlierOne) {
    LocalGameServices records;
    // The dates act as labels here, because two equal scores could not be told apart otherwise.
    // The later 200 goes on top and moves both hundreds down one place without swapping them.
    records.ReportScore("b", 100, "first");
    records.ReportScore("b", 100, "second");
    records.ReportScore("b", 200, "third");
    // Stops the test on a wrong size, since the indexes below would read past the end.
    ASSERT_EQ(records.BestScores("b").size(), 3u);
    EXPECT_EQ(records.BestScores("b")[1].date, "first");
    EXPECT_EQ(records.BestScores("b")[2].date, "second");
}

TEST(LocalGameServicesTest, AScoreBelowAFullBoardChangesNothingOnDisk) {
    TempDir dir;
    LocalGameServices records(dir.File("gs.json"));
    // Ten scores, 10 to 19, fill the board exactly, so its lowest place is 10 and a 3 cannot
    // enter.
    for (int64_t s = 10; s < 20; ++s) records.ReportScore("b", s, "d");
    const std::string before = DurableFile::Read(dir.File("gs.json")).value_or("");
    // True means the report was accepted, not that the score earned a place.
    EXPECT_TRUE(records.ReportScore("b", 3, "d"));
    EXPECT_EQ(DurableFile::Read(dir.File("gs.json")).value_or(""), before);
    EXPECT_EQ(records.BestScores("b").size(), LocalGameServices::kKeptScores);
}

TEST(LocalGameServicesTest, AnAchievementKeepsItsFirstUnlockDateAndItsHighestProgress) {
    LocalGameServices records;
    // 30 is stored without unlocking. 100 unlocks on tuesday, and the later reports of 100 and 50
    // may neither move that date nor lower the progress.
    records.ReportProgress("a", 30, "monday");
    EXPECT_FALSE(records.IsUnlocked("a"));
    records.ReportProgress("a", 100, "tuesday");
    records.ReportProgress("a", 100, "wednesday");
    records.ReportProgress("a", 50, "thursday");
    // A null result would make the dereferences below crash, so the test ends here in that case.
    ASSERT_NE(records.FindAchievement("a"), nullptr);
    EXPECT_EQ(records.FindAchievement("a")->unlocked, "tuesday");
    EXPECT_DOUBLE_EQ(records.FindAchievement("a")->progress, 100);
    EXPECT_TRUE(records.IsUnlocked("a"));
}

TEST(LocalGameServicesTest, EncodeAndDecodeGiveBackTheSameRecords) {
    LocalGameServices written;
    written.ReportProgress("achievement_night_1", 100, "2026-12-23 06:40");
    written.ReportProgress("achievement_normal", 25, "2026-12-23 06:41");
    written.ReportScore("leaderboard_hard_endless_nightmare", 125000, "2026-12-23 06:42");
    LocalGameServices read;
    std::string problem;
    ASSERT_TRUE(read.Decode(written.Encode(), problem)) << problem;
    // Comparing the encoded texts covers everything Encode writes in one check, including the
    // dates and the score, which are not looked at one by one.
    EXPECT_EQ(read.Encode(), written.Encode());
    EXPECT_TRUE(read.IsUnlocked("achievement_night_1"));
    EXPECT_FALSE(read.IsUnlocked("achievement_normal"));
}

TEST(LocalGameServicesTest, SavedGamesOfAnyBytesGoThroughTheFileUnchanged) {
    // Lengths of two, three and four bytes need one, no and two padding characters in base64, so
    // each way of ending the text is covered.
    std::vector<std::string> contents = {"", "3|Normal", "7|Hard|", "ab", "abc", "abcd"};
    std::string everyByte;
    // All 256 byte values include zero and sequences that are not valid UTF-8, which a JSON string
    // could not carry as they are.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    contents.push_back(everyByte);
    for (const auto& data : contents) {
        LocalGameServices written;
        // A fresh pair of stores for each content keeps a result from an earlier round from hiding
        // a failure.
        written.WriteSavedGame("SaveGame", "Date: now", data, "2026-12-23 21:00");
        LocalGameServices read;
        std::string problem;
        ASSERT_TRUE(read.Decode(written.Encode(), problem)) << problem;
        ASSERT_NE(read.FindSavedGame("SaveGame"), nullptr);
        EXPECT_EQ(read.FindSavedGame("SaveGame")->data, data);
        EXPECT_EQ(read.FindSavedGame("SaveGame")->description, "Date: now");
        EXPECT_EQ(read.FindSavedGame("SaveGame")->modified, "2026-12-23 21:00");
    }
    LocalGameServices written;
    written.WriteSavedGame("SaveGame", std::nullopt, "3|Normal", "d");
    // Pins the stored form itself, which a round trip alone would not: the eight bytes of the text
    // become twelve base64 characters, the last one padding. A description may also be left out
    // when writing.
    EXPECT_NE(written.Encode().find(R"("data": "M3xOb3JtYWw=")"), std::string::npos) << written.Encode();
}

TEST(LocalGameServicesTest, DecodeRefusesWhatIsNotAWholeRecordsFileAndKeepsWhatItHad) {
    // The list moves from text that is no JSON object, through a wrong or missing format and
    // version, to sections and entries of the wrong shape. Of the two base64 cases, "M3x" has
    // three characters where a multiple of four is needed, and "M=xO" has padding before its end.
    const std::vector<std::string> bad = {
        "",
        "[]",
        R"({"format": "hollowtide-prefs", "version": 1})",
        R"({"format": 7, "version": 1})",
        R"({"format": {"name": "hollowtide-gameservices"}, "version": 1})",
        R"({"format": "hollowtide-gameservices", "version": "1"})",
        R"({"format": "hollowtide-gameservices"})",
        R"({"format": "hollowtide-gameservices", "version": 99})",
        R"({"format": "hollowtide-gameservices", "version": 1, "achievements": []})",
        R"({"format": "hollowtide-gameservices", "version": 1, "achievements": {"a": {"unlocked": "x"}}})",
        R"({"format": "hollowtide-gameservices", "version": 1, "leaderboards": {"b": [{"score": "12", "date": ""}]}})",
        R"({"format": "hollowtide-gameservices", "version": 1, "leaderboards": {"b": {"score": 1}}})",
        R"({"format": "hollowtide-gameservices", "version": 1, "achievements": {)",
        R"({"format": "hollowtide-gameservices", "version": 1, "savedGames": []})",
        R"({"format": "hollowtide-gameservices", "version": 1, "savedGames": {"s": {"description": "", "modified": ""}}})",
        R"({"format": "hollowtide-gameservices", "version": 1,
            "savedGames": {"s": {"description": "", "modified": "", "data": "M3x"}}})",
        R"({"format": "hollowtide-gameservices", "version": 1,
            "savedGames": {"s": {"description": "", "modified": "", "data": "M=xO"}}})",
        R"({"format": "hollowtide-gameservices", "version": 1,
            "savedGames": {"s": {"description": 5, "modified": "", "data": ""}}})",
    };
    for (const auto& text : bad) {
        LocalGameServices records;
        // Put in before decoding, so that a Decode which cleared or replaced the records before it
        // found the problem would be noticed.
        records.ReportProgress("kept", 100, "d");
        std::string problem;
        EXPECT_FALSE(records.Decode(text, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
        EXPECT_TRUE(records.IsUnlocked("kept")) << text;
    }
}

TEST(LocalGameServicesTest, AHandEditedBoardIsReadBestFirst) {
    LocalGameServices records;
    std::string problem;
    ASSERT_TRUE(records.Decode(R"({"format": "hollowtide-gameservices", "version": 1,
        "leaderboards": {"b": [{"score": 1, "date": "x"}, {"score": 3, "date": "y"}, {"score": 2, "date": "z"}]}})",
                               problem))
        << problem;
    // The file lists 1, 3, 2, so this order can only come from sorting while reading.
    EXPECT_EQ(ScoresOf(records, "b"), (std::vector<int64_t>{3, 2, 1}));
}

TEST(LocalGameServicesTest, ADamagedFileFallsBackToTheRecordsBeforeTheLastWrite) {
    TempDir dir;
    const std::string path = dir.File("gs.json");
    {
        // The inner scope ends this store before the file is damaged, as if the game had closed.
        // Its Load finds no file yet and starts empty.
        LocalGameServices records(path);
        records.Load();
        records.ReportProgress("achievement_night_1", 100, "d1");
        records.ReportProgress("achievement_night_2", 100, "d2");  // the backup now holds night 1 alone
    }
    ASSERT_TRUE(DurableFile::WriteSynced(path, "{\"format\": \"hollowtide-game"));  // torn by hand

    LocalGameServices reloaded(path);
    // The main file no longer parses, so the records come from the backup, which was made before
    // night 2 was written. That unlock is therefore lost.
    reloaded.Load();
    EXPECT_TRUE(reloaded.IsUnlocked("achievement_night_1"));
    EXPECT_FALSE(reloaded.IsUnlocked("achievement_night_2"));
    EXPECT_FALSE(DurableFile::Exists(path));  // moved aside, not overwritten

    // Winning night 2 again writes a whole file, and the good backup is kept until then.
    reloaded.ReportProgress("achievement_night_2", 100, "d3");
    // A third store sees only what reached the disk. It finds night 2 dated d3 and not d2, because
    // the first unlock went with the damaged file and the new one counted as the first.
    LocalGameServices again(path);
    again.Load();
    EXPECT_TRUE(again.IsUnlocked("achievement_night_1"));
    EXPECT_TRUE(again.IsUnlocked("achievement_night_2"));
    EXPECT_EQ(again.FindAchievement("achievement_night_2")->unlocked, "d3");
}

TEST(LocalGameServicesTest, AMissingFileWithoutABackupIsAFreshStart) {
    TempDir dir;
    LocalGameServices records(dir.File("gs.json"));
    records.Load();
    EXPECT_TRUE(records.achievements().empty());
    EXPECT_TRUE(records.boards().empty());
}

}  // namespace
}  // namespace ht::test
