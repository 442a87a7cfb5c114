/*
 * Checks how the folder for saved data is chosen, created and reported, and that the log file ends
 * up inside it. The folder and the log are reached through static calls, so each test puts them
 * into the state it needs, working inside the fixture's own directory.
 */
#include "ServicesFixture.h"

namespace ht::test {
namespace {

class UserDataTest : public ServicesFixture {};

TEST_F(UserDataTest, SetRootCreatesTheFolder) {
    // The trailing slash is deliberate: Root() must come back without it, so that Path() joins
    // with a single separator.
    const std::string nested = dir.File("a/b/data/");
    EXPECT_TRUE(UserData::SetRoot(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(UserData::Root(), dir.File("a/b/data"));
    EXPECT_EQ(UserData::Path("prefs.json"), dir.File("a/b/data/prefs.json"));
}

TEST_F(UserDataTest, TheEnvironmentNamesTheFolder) {
    {
        // The block ends this override before the next one begins, so the two never overlap.
        EnvironmentVariable unset("HOLLOWTIDE_DATA_DIR", std::nullopt);
        EXPECT_EQ(UserData::FromEnvironment(), "");
    }
    EnvironmentVariable set("HOLLOWTIDE_DATA_DIR", dir.File("from-env"));
    EXPECT_EQ(UserData::FromEnvironment(), dir.File("from-env"));
}

TEST_F(UserDataTest, TheDefaultIsTheOsPlaceForTheGamesData) {
    EnvironmentVariable xdg("XDG_DATA_HOME", dir.path());
    const std::string expected = dir.File("Hollowtide/Hollowtide2");
    // Reset makes the next Root() choose again, so XDG_DATA_HOME has to be set before it.
    UserData::Reset();
    EXPECT_EQ(UserData::Root(), expected) << "chosen on first use";
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // With the folder gone, the last check can only pass if SetRoot makes it again.
    std::filesystem::remove_all(expected);
    EXPECT_TRUE(UserData::SetRoot(""));
    EXPECT_EQ(UserData::Root(), expected) << "an empty folder name means the default";
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

TEST_F(UserDataTest, AFolderThatCannotBeMadeIsReported) {
    WriteFile(dir.File("a-file"), "in the way");
    EXPECT_FALSE(UserData::SetRoot(dir.File("a-file")));
    // A regular file cannot be a parent folder either, so the path below it fails too.
    EXPECT_FALSE(UserData::SetRoot(dir.File("a-file/below")));
    EXPECT_FALSE(LogLines("warning").empty());
}

TEST_F(UserDataTest, TheLogFileIsInTheFolder) {
    UserData::OpenLogFile();
    Log::Warning("a line for the log file");
    Log::OpenFile("");
    EXPECT_NE(ReadFile(dir.File("hollowtide.log")).find("[warning] a line for the log file"), std::string::npos);
}

}  // namespace
}  // namespace ht::test
