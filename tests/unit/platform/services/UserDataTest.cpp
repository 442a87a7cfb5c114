#include "ServicesFixture.h"

namespace ht::test {
namespace {

class UserDataTest : public ServicesFixture {};

TEST_F(UserDataTest, SetRootCreatesTheFolder) {
    const std::string nested = dir.File("a/b/data/");
    UserData::SetRoot(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(UserData::Root(), dir.File("a/b/data"));
    EXPECT_EQ(UserData::Path("prefs.json"), dir.File("a/b/data/prefs.json"));
}

TEST_F(UserDataTest, TheEnvironmentMovesTheFolderOnlyWhenSet) {
    {
        EnvironmentVariable empty("HOLLOWTIDE_DATA_DIR", "");
        EXPECT_FALSE(UserData::FromEnvironment());
        EXPECT_EQ(UserData::Root(), dir.path());
    }
    EnvironmentVariable set("HOLLOWTIDE_DATA_DIR", dir.File("from-env"));
    EXPECT_TRUE(UserData::FromEnvironment());
    EXPECT_EQ(UserData::Root(), dir.File("from-env"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("from-env")));
}

TEST_F(UserDataTest, TheDefaultIsTheOsPlaceForTheGamesData) {
    EnvironmentVariable xdg("XDG_DATA_HOME", dir.path());
    UserData::Reset();
    EXPECT_EQ(UserData::Root(), dir.File("Hollowtide/Hollowtide2"));
    EXPECT_TRUE(std::filesystem::is_directory(UserData::Root()));
}

TEST_F(UserDataTest, TheLogFileIsInTheFolder) {
    UserData::OpenLogFile();
    Log::Warning("a line for the log file");
    Log::OpenFile("");
    EXPECT_NE(ReadFile(dir.File("hollowtide.log")).find("[warning] a line for the log file"), std::string::npos);
}

}  // namespace
}  // namespace ht::test
