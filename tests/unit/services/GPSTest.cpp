/*
 * Checks which unlocks, scores and analytics lines GPS sends for a given game state. Apart from
 * the check of the identifiers, a test prepares difficulty, stored settings or scenes, calls GPS,
 * and reads the result from the fixture's trace through Lines or Unlocks, from the local provider
 * or from the scene tree. The trace keeps growing within a test, so tests that loop over cases
 * clear it before each call; otherwise one case would see the unlocks of those before it.
 */
#include <functional>
#include <string>
#include <vector>

#include "progress/CustonMightmareSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/GameServicesScreens.h"
#include "services/GPS.h"
#include "services/GameServiceIds.h"
#include "ServicesTestFixture.h"

namespace hollowtide::test {
namespace {

using Level = Parameters::DifficultyLevel;
using Settings = CustonMightmareSettings;
using Ids = std::vector<std::string>;

class GPSTest : public ServicesTestFixture {
protected:
    // Every enemy on at 20 and the Custom Nightmare on Hard: the condition of the hardest custom achievement.
    static void AllAtTwentyOnHard() {
        using SetDifficult = void (*)(float);
        // Each name is converted to the pointer type that takes a float, which gives the braced
        // list one element type and picks the setter if the name is overloaded. The enemies'
        // on/off switches are not written here: the helper relies on their reading as on when the
        // store is empty.
        for (SetDifficult set : {SetDifficult{Settings::BertDifficult}, SetDifficult{Settings::RonaldDifficult},
                                 SetDifficult{Settings::BobDifficult}, SetDifficult{Settings::EduardDifficult},
                                 SetDifficult{Settings::NewBertDifficult}, SetDifficult{Settings::NewRonaldDifficult},
                                 SetDifficult{Settings::NewGarryDifficult}}) {
            set(20.0f);
        }
        Settings::CustomDifficulty(Level::Hard);
    }
};

TEST_F(GPSTest, TheIdentifiersDefaultToTheirOwnNames) {
    // The order matters: the loops below match this table by index, the 14 achievements first and
    // then the leaderboards from index 14, so a new achievement must be inserted before the
    // leaderboards and the counts raised with it.
    const std::vector<std::pair<const char*, const char*>> ids = {
        {GameServiceIds::achievement_night_1, "achievement_night_1"},
        {GameServiceIds::achievement_night_2, "achievement_night_2"},
        {GameServiceIds::achievement_night_3, "achievement_night_3"},
        {GameServiceIds::achievement_night_4, "achievement_night_4"},
        {GameServiceIds::achievement_night_5, "achievement_night_5"},
        {GameServiceIds::achievement_night_6, "achievement_night_6"},
        {GameServiceIds::achievement_it_was_easy, "achievement_it_was_easy"},
        {GameServiceIds::achievement_normal, "achievement_normal"},
        {GameServiceIds::achievement_hard_night, "achievement_hard_night"},
        {GameServiceIds::achievement_can_you_end_it, "achievement_can_you_end_it"},
        {GameServiceIds::achievement_make_your_own_night, "achievement_make_your_own_night"},
        {GameServiceIds::achievement_20_20_20_20_20_20_20_hard, "achievement_20_20_20_20_20_20_20_hard"},
        {GameServiceIds::achievement_did_you_see_it, "achievement_did_you_see_it"},
        {GameServiceIds::achievement_i_hope_you_like_it, "achievement_i_hope_you_like_it"},
        {GameServiceIds::leaderboard_easy_endless_nightmare, "leaderboard_easy_endless_nightmare"},
        {GameServiceIds::leaderboard_normal_endless_nightmare, "leaderboard_normal_endless_nightmare"},
        {GameServiceIds::leaderboard_hard_endless_nightmare, "leaderboard_hard_endless_nightmare"},
    };
    for (const auto& [value, name] : ids) EXPECT_STREQ(value, name);
    // Asserted rather than expected, because the loops below index both lists up to these sizes.
    ASSERT_EQ(GameServiceIds::Achievements().size(), 14u);
    ASSERT_EQ(GameServiceIds::Leaderboards().size(), 3u);
    for (size_t i = 0; i < 14; ++i) EXPECT_STREQ(GameServiceIds::Achievements()[i].id, ids[i].first);
    for (size_t i = 0; i < 3; ++i) EXPECT_STREQ(GameServiceIds::Leaderboards()[i].id, ids[14 + i].first);
}

TEST_F(GPSTest, NightEndUnlocksTheAchievementsOfTheNightInOrder) {
    struct Case {
        int night;
        Level difficulty;
        Ids expected;
    };
    // Night 7 is cumulative: Hard also earns the Normal and Easy achievements, reported from the
    // hardest down. Nights 0, 10 and -1 lie outside the range and unlock nothing. Night 9 earns
    // just one here because no custom difficulty has been set to 20.
    const std::vector<Case> cases = {
        {0, Level::Hard, {}},
        {1, Level::Easy, {"achievement_night_1"}},
        {2, Level::Normal, {"achievement_night_2"}},
        {3, Level::Hard, {"achievement_night_3"}},
        {4, Level::Easy, {"achievement_night_4"}},
        {5, Level::Easy, {"achievement_night_5"}},
        {6, Level::Easy, {"achievement_night_6"}},
        {7, Level::Easy, {"achievement_it_was_easy"}},
        {7, Level::Normal, {"achievement_normal", "achievement_it_was_easy"}},
        {7, Level::Hard, {"achievement_hard_night", "achievement_normal", "achievement_it_was_easy"}},
        {8, Level::Normal, {"achievement_can_you_end_it"}},
        {9, Level::Easy, {"achievement_make_your_own_night"}},
        {10, Level::Hard, {}},
        {-1, Level::Hard, {}},
    };
    for (const auto& c : cases) {
        traced.clear();
        Parameters::Difficulty(c.difficulty);
        GPS::NightEnd(c.night);
        EXPECT_EQ(Unlocks(), c.expected) << "night " << c.night << " " << Parameters::DifficultyName(c.difficulty);
    }
}

TEST_F(GPSTest, EveryUnlockIsReportedComplete) {
    // The three lines expected below leave room for one unlock from night 7, which is the Easy row
    // of the table above, so this test depends on the difficulty starting as Easy.
    GPS::NightEnd(7);
    GPS::ghostDisapear();
    GPS::openGift();
    const auto lines = Lines("gameservices");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"call":"unlock","id":"achievement_it_was_easy","progress":100.0})");
    EXPECT_EQ(lines[1]["id"], "achievement_did_you_see_it");
    EXPECT_EQ(lines[2]["id"], "achievement_i_hope_you_like_it");
    // Asks the provider itself, so the unlock must have been recorded as well as traced.
    EXPECT_TRUE(ht::GameServiceSdk::Local().IsUnlocked("achievement_i_hope_you_like_it"));
}

TEST_F(GPSTest, TheHardestCustomAchievementNeedsEveryEnemyOnAtExactlyTwentyAndHard) {
    const Ids both = {"achievement_make_your_own_night", "achievement_20_20_20_20_20_20_20_hard"};
    const Ids onlyCustom = {"achievement_make_your_own_night"};
    struct Case {
        std::string what;
        std::function<void()> change;
        Ids expected;
    };
    // Each case spoils one condition of the full setup. The comparison with 20 is exact: 19.5 must
    // not round up and 20.001 must not pass as "at least 20". A difficulty stored as an integer
    // does not count even though its value is 20.
    std::vector<Case> cases = {
        {"all at 20 on Hard", [] {}, both},
        {"Custom Nightmare on Normal", [] { Settings::CustomDifficulty(Level::Normal); }, onlyCustom},
        {"story Hard but Custom Easy",
         [] {
             // The two difficulties are set against each other to show that the custom one
             // decides, not the story one.
             Settings::CustomDifficulty(Level::Easy);
             Parameters::Difficulty(Level::Hard);
         },
         onlyCustom},
        {"New Garry at 19.5", [] { Settings::NewGarryDifficult(19.5f); }, onlyCustom},
        {"Bert a hair above 20", [] { Settings::BertDifficult(20.001f); }, onlyCustom},
        {"Bob's difficulty stored as an integer", [] { ht::PrefsStore::SetInt("BobDifficult", 20); }, onlyCustom},
    };
    using Switch = void (*)(bool);
    const std::vector<std::pair<std::string, Switch>> switches = {
        {"Bert", Settings::BertActive},         {"Ronald", Settings::RonaldActive},
        {"Bob", Settings::BobActive},           {"Eduard", Settings::EduardActive},
        {"New Bert", Settings::NewBertActive},   {"New Ronald", Settings::NewRonaldActive},
        {"New Garry", Settings::NewGarryActive}};
    // One case per switch, so that forgetting any single enemy in the condition fails under that
    // enemy's name. The closure keeps its own copy of the setter pointer; capturing a structured
    // binding this way needs C++20.
    for (const auto& [name, set] : switches) cases.push_back({name + " off", [set] { set(false); }, onlyCustom});
    // A nonzero value is not enough for a switch to count as on.
    cases.push_back({"Eduard's switch stored as 2", [] { ht::PrefsStore::SetInt("EduardActive", 2); }, onlyCustom});

    for (const auto& c : cases) {
        // The order is fixed: emptying the store removes the previous case's change, the helper
        // restores the full condition, and only then can the case override one part of it.
        ht::PrefsStore::DeleteAll();
        AllAtTwentyOnHard();
        c.change();
        traced.clear();
        GPS::NightEnd(9);
        EXPECT_EQ(Unlocks(), c.expected) << c.what;
    }
}

TEST_F(GPSTest, AnEndlessNightmarePostsItsScoreToTheBoardOfTheStoryDifficulty) {
    struct Case {
        Level story;
        int time;
        std::string board;
    };
    // The time is posted unchanged, so 125 * 1000 arrives as 125000, and a time of 0 is still
    // posted.
    const std::vector<Case> cases = {
        {Level::Hard, 125 * 1000, "leaderboard_hard_endless_nightmare"},
        {Level::Normal, 0, "leaderboard_normal_endless_nightmare"},
        {Level::Easy, 270 * 1000, "leaderboard_easy_endless_nightmare"},
    };
    for (const auto& c : cases) {
        traced.clear();
        Parameters::Difficulty(c.story);
        Settings::CustomDifficulty(Level::Hard);  // never the one that picks the board
        GPS::endlessNightmareScore(c.time);
        const auto lines = Lines("gameservices");
        // The unlock comes before the score, and it is sent on every call: the second and third
        // cases expect it again although the first has already earned it.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].dump(), R"({"call":"unlock","id":"achievement_can_you_end_it","progress":100.0})");
        EXPECT_EQ(lines[1], (Json{{"call", "score"}, {"board", c.board}, {"score", c.time}}));
    }
    // The later cases post to other boards, so the Hard one must still hold its score from the
    // first case.
    EXPECT_EQ(ht::GameServiceSdk::Local().BestScores("leaderboard_hard_endless_nightmare").at(0).score, 125000);
}

TEST_F(GPSTest, TheScreenButtonsSendTheirAnalyticsLineEvenWithoutAScreen) {
    // With no scene loaded there is nowhere to build a screen, which leaves the analytics line as
    // the visible effect.
    ht::SceneManager::UnloadAll();
    GPS gps;
    gps.ShowAchievementsUI();
    gps.ShowLeaderboardUI();
    const auto lines = Lines("analytics");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(), R"({"event":"GPS","props":{"message":"ShowAchievementsUI"}})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"GPS","props":{"message":"ShowLeaderboardUI"}})");
}

TEST_F(GPSTest, TheAchievementsScreenListsAllFourteen) {
    // An empty scene is enough to hold the screen that GPS builds.
    ht::SceneManager::Register("Menu", [](ht::Scene&) {});
    ASSERT_TRUE(ht::SceneManager::LoadNow("Menu"));
    // One achievement is earned first, so the count below shows that earned and unearned ones are
    // listed together.
    GPS::NightEnd(1);
    GPS gps;
    gps.ShowAchievementsUI();
    ht::GameObject* list = ht::SceneManager::GetActiveScene()->FindPath(
        std::string(ht::GameServicesScreens::kRootName) + "/Panel/List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->children().size(), 14u);
    EXPECT_EQ(list->children()[0]->name(), "Achievement achievement_night_1");
    // The scene was registered in static state, which is reset for later tests.
    ht::SceneManager::Reset();
}

}  // namespace
}  // namespace hollowtide::test
