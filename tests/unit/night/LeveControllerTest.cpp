/*
 * Plays whole nights at test speed and checks how they run and end: the clock, victory, loss,
 * endless nights, pause, and the records each ending leaves. A test sets the difficulty and any
 * custom settings, loads a night, lets seconds or exact frames pass or calls Lose, then reads the
 * screens, the stored progress and the trace of sounds, analytics and game services. The settings
 * have to be in place before Load. Tests that play several nights unload the scene between them,
 * and clear the trace where the next night counts its entries afresh.
 */
#include <map>
#include <set>

#include "progress/CustonMightmareSettings.h"
#include "night/NightFixture.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

std::string TimeText(const NightTest& t) { return t.Find("TimeText")->GetComponent<ht::Text>()->text; }

// The parameter is a story difficulty and the real seconds that its whole night lasts.
class NightLengthTest : public NightTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

// A story night is 360 clock minutes; the difficulty sets the length of a minute.
TEST_P(NightLengthTest, StoryNightWinsOnceAtSixAfterItsLength) {
    const auto [difficulty, seconds] = GetParam();
    SetDifficulty(difficulty);
    Load(3);
    // One frame short of the full length, to show that the win comes on the exact frame and not
    // merely around it.
    Frames(seconds * kFps - 1);
    EXPECT_FALSE(Night().IsGameOver());
    EXPECT_EQ(TimeText(*this), "05:59 AM");
    EXPECT_FALSE(Find("WinScreen")->activeSelf());

    Frames(1);
    EXPECT_TRUE(Night().IsGameOver());
    EXPECT_EQ(TimeText(*this), "06:00 AM");
    EXPECT_TRUE(Find("WinScreen")->activeSelf());
    // The stored value is the next night to play, so winning night 3 stores 4.
    EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight"), 4);

    // A further minute on the win screen must not repeat the event, the achievement or the chime,
    // nor move the clock.
    Seconds(60);
    EXPECT_EQ(Events("Win").size(), 1u);
    EXPECT_EQ(Events("Win")[0]["props"]["night"], 3.0);
    EXPECT_EQ(Events("Win")[0]["props"]["difficult"], difficulty);
    const auto unlocks = GameServices("unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["id"], "achievement_night_3");
    EXPECT_EQ(Sounds("victory").size(), 1u);
    EXPECT_FALSE(Find("LoseScreen")->activeSelf());
    EXPECT_EQ(TimeText(*this), "06:00 AM");
}

// 360 clock minutes of 0.95 s make 342 s on Easy, of 1 s make 360 s on Normal, and of 1.05 s make
// 378 s on Hard.
INSTANTIATE_TEST_SUITE_P(Difficulties, NightLengthTest,
                         ::testing::Values(std::pair{"Easy", 342}, std::pair{"Normal", 360}, std::pair{"Hard", 378}));

TEST_F(NightTest, TheDisplayKeepsTheSceneTextUntilTheFirstMinute) {
    SetDifficulty("Normal");
    Load(3);
    const double start = ht::Time::time;  // the frame of the start work
    // The scene's text says 12:00, while the clock itself counts its hours from 0. The display is
    // first written when minute 1 comes, which is why it goes from "12:00 AM" to "00:01 AM". The
    // loop gives up after 2 s of game time.
    EXPECT_EQ(TimeText(*this), "12:00 AM");
    while (TimeText(*this) == "12:00 AM" && ht::Time::time < 2) Frames(1);
    EXPECT_NEAR(ht::Time::time - start, 1.0, 1e-4);
    EXPECT_EQ(TimeText(*this), "00:01 AM");
    EXPECT_EQ(Night().Min(), 1);
    EXPECT_EQ(Night().Hour(), 0);
}

TEST_F(NightTest, EndlessNightsRunPastSixAndNeverWin) {
    struct Case {
        int night;
        bool customEndless;
    };
    // Night 8 is endless whatever the custom setting says; night 9 is endless only because the
    // setting is on.
    for (const Case c : {Case{8, false}, Case{8, true}, Case{9, true}}) {
        SCOPED_TRACE(c.night);
        CustonMightmareSettings::EndlessNightmare(c.customEndless);
        SetDifficulty("Normal");
        Load(c.night);
        // 780 minutes of 1 s are 13 hours. The hour neither wraps at twelve nor changes its "AM".
        Seconds(780);
        EXPECT_EQ(TimeText(*this), "13:00 AM");
        EXPECT_EQ(Night().Hour(), 13);
        EXPECT_FALSE(Night().IsGameOver());
        EXPECT_FALSE(Find("WinScreen")->activeSelf());
        EXPECT_TRUE(Events("Win").empty());
        // The default of 1 comes back when nothing was stored, so an endless night leaves the
        // progress alone.
        EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight", 1), 1);
        ht::SceneManager::UnloadAll();
    }
}

TEST_F(NightTest, CustomNightmareWithAnEndWinsAndStoresTenWhichReadsAsSeven) {
    CustonMightmareSettings::EndlessNightmare(false);
    SetDifficulty("Normal");
    Load(9);
    Seconds(360);
    EXPECT_TRUE(Find("WinScreen")->activeSelf());
    // Progress is stored as the night plus one here too, 9 + 1 = 10, and MaxAvailableNight limits
    // it to 7 when it is read.
    EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight"), 10);
    EXPECT_EQ(Parameters::MaxAvailableNight(), 7);
    EXPECT_TRUE(Parameters::EndlessNightmareUnlocked());
    ASSERT_FALSE(GameServices("unlock").empty());
    EXPECT_EQ(GameServices("unlock")[0]["id"], "achievement_make_your_own_night");
}

// The lose path: the display freezes, the game-over newspaper comes 4 s of game time later, and nothing after
// that (the clock's end, a second attack) changes the outcome.
TEST_F(NightTest, LossAtQuarterPastThreeFreezesAndShowsOneNewspaperFourSecondsLater) {
    SetDifficulty("Normal");
    Load(3);
    Seconds(195);
    ASSERT_EQ(TimeText(*this), "03:15 AM");
    Night().Lose();
    EXPECT_TRUE(Night().IsGameOver());
    // 4 * 60 - 1 frames: the screen must still be hidden one frame before the delay is over.
    Frames(4 * kFps - 1);
    EXPECT_FALSE(Find("LoseScreen")->activeSelf());
    Frames(1);
    ht::GameObject* lose = Find("LoseScreen");
    ASSERT_TRUE(lose->activeSelf());
    ASSERT_EQ(lose->children().size(), 3u);  // the dim, the main-menu button and the newspaper
    // The newspaper is added after the scene's own children, so it is the last one; which of the
    // two comes up is random.
    const std::string paper = lose->children().back()->name();
    EXPECT_TRUE(paper == "gameOver1" || paper == "gameOver2") << paper;

    Night().Lose();
    // Six o'clock was 165 s away at the loss, so 200 s would bring a victory if the clock still
    // ran.
    Seconds(200);
    EXPECT_EQ(TimeText(*this), "03:15 AM");
    EXPECT_EQ(Night().Hour(), 3);
    EXPECT_EQ(Night().Min(), 15);
    // Still three children: the second loss did not add another newspaper.
    EXPECT_EQ(lose->children().size(), 3u);
    EXPECT_FALSE(Find("WinScreen")->activeSelf());
    EXPECT_TRUE(Events("Win").empty());
    EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight", 1), 1);
    EXPECT_EQ(Find("EndlessEndScreen")->activeSelf(), false);
}

TEST_F(NightTest, BothNewspapersOfTheLossTurnUp) {
    std::set<std::string> seen;
    // Each seed is set before its night is loaded, so the draws repeat from run to run. The loop
    // stops as soon as both papers have been seen, and twelve seeds are the limit.
    for (int seed = 1; seed <= 12 && seen.size() < 2; ++seed) {
        ht::Random::InitState(seed);
        Load(2);
        Night().Lose();
        Seconds(4);
        seen.insert(Find("LoseScreen")->children().back()->name());
        ht::SceneManager::UnloadAll();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"gameOver1", "gameOver2"}));
}

TEST_F(NightTest, AnAttackAfterVictoryChangesNothing) {
    SetDifficulty("Easy");
    Load(5);
    Seconds(342);
    ASSERT_TRUE(Find("WinScreen")->activeSelf());
    Night().Lose();
    // Well beyond the 4 s after which a loss would show its screen.
    Seconds(10);
    EXPECT_FALSE(Find("LoseScreen")->activeSelf());
    EXPECT_EQ(Events("Win").size(), 1u);
}

TEST_F(NightTest, EndlessLossAtFiveAfterSevenPostsItsMinutesToTheStoryDifficultysBoard) {
    SetDifficulty("Hard");
    Load(8);
    // A minute on Hard is 1.05 * 60 = 63 whole frames, so counting frames lands exactly on 07:05.
    Frames(425 * 63);  // 425 minutes of 1.05 s
    ASSERT_EQ(TimeText(*this), "07:05 AM");
    Night().Lose();
    // The second call comes before the end screen is up and a third one after it; the result must
    // still be posted once.
    Night().Lose();
    Seconds(4);
    ASSERT_TRUE(Find("EndlessEndScreen")->activeSelf());
    // The result has neither leading zeros nor "AM", unlike the clock's "07:05 AM".
    EXPECT_EQ(Find("EndlessResult")->GetComponent<ht::Text>()->text, "7:5");
    EXPECT_FALSE(Find("LoseScreen")->activeSelf());
    Night().Lose();
    Seconds(10);

    const auto scores = GameServices("score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["board"], "leaderboard_hard_endless_nightmare");
    // The score comes from the clock minutes, 7 * 60 + 5 = 425, times 1000, and not from the
    // 446.25 real seconds played.
    EXPECT_EQ(scores[0]["score"], 425 * 1000);
    const auto endless = Events("Endless Night");
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_EQ(endless[0]["props"]["hour"], 7.0);
    EXPECT_EQ(endless[0]["props"]["difficult"], "Hard");
    const auto unlocks = GameServices("unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["id"], "achievement_can_you_end_it");
}

TEST_F(NightTest, PauseFreezesTheClockAndTheLoseDelayIsNotPaused) {
    Load(3);
    Seconds(10);
    PauseGame();
    EXPECT_TRUE(EndScreen::IsPaused());
    EXPECT_TRUE(Find("PauseScreen")->activeSelf());
    // The 30 s are real frames; had the clock run on, the minute would be far past 10.
    Seconds(30);
    EXPECT_EQ(Night().Min(), 10);
    ResumeGame();
    EXPECT_FALSE(EndScreen::IsPaused());
    EXPECT_FALSE(Find("PauseScreen")->activeSelf());
    // The jumpscare of a loss takes the pause button with it: the lose screen follows 4 s later, unpaused.
    Night().Lose();
    // The 4 s are split in two, so that the pause button can be checked while the lose screen is
    // still to come.
    Seconds(2);
    EXPECT_EQ(Missed(Object("PauseButton")), "inactive");
    Seconds(2);
    EXPECT_TRUE(Find("LoseScreen")->activeSelf());
}

TEST_F(NightTest, PauseStretchesTheNightByExactlyItsLength) {
    SetDifficulty("Normal");
    Load(3);
    Seconds(100);
    PauseGame();
    Seconds(45);
    EXPECT_EQ(TimeText(*this), "01:40 AM");
    ResumeGame();
    // 100 s before the pause and 259 s after it make 359 s of play, one short of the 360 on
    // Normal; the 45 s in between do not count.
    Seconds(259);
    EXPECT_FALSE(Night().IsGameOver());
    Seconds(1);
    EXPECT_TRUE(Night().IsGameOver());
}

TEST_F(NightTest, MainMenuLeavesThePauseAndLoadsTheStartScene) {
    Load(3);
    PauseGame();
    ASSERT_TRUE(EndScreen::IsPaused());
    // The path is needed because five screens have a button of this name.
    Click("PauseScreen/MainMenuButton");
    Frames(1);
    EXPECT_FALSE(EndScreen::IsPaused());
    // The time scale belongs to the engine and not to the scene, so a pause that was not undone
    // would leave the start scene frozen.
    EXPECT_EQ(ht::Time::timeScale, 1);
    EXPECT_EQ(ht::SceneManager::ActiveSceneName(), "StartScene");
}

TEST_F(NightTest, EveryEndScreenHasItsMainMenuButton) {
    Load(3);
    for (const char* screen : {"PauseScreen", "WinScreen", "LoseScreen", "FinalScreen", "EndlessEndScreen"}) {
        SCOPED_TRACE(screen);
        // Searched for below each screen, since a search of the whole scene could find another
        // screen's button.
        ht::GameObject* button = Object(screen).Find("MainMenuButton");
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<ht::Button>(), nullptr);
    }
}

TEST_F(NightTest, NightSevenShowsTheFinalNewspaperOfItsDifficulty) {
    struct Case {
        const char* difficulty;
        int seconds;
        const char* paper;
    };
    // Easy and Normal share a newspaper and Hard has its own. The seconds are the night's length
    // on each difficulty.
    for (const Case c : {Case{"Easy", 342, "final1"}, Case{"Normal", 360, "final1"}, Case{"Hard", 378, "final3"}}) {
        SCOPED_TRACE(c.difficulty);
        SetDifficulty(c.difficulty);
        Load(7);
        Seconds(c.seconds);
        ht::GameObject* final = Find("FinalScreen");
        ASSERT_TRUE(final->activeSelf());
        // After night 7 the final screen takes the place of the usual win screen.
        EXPECT_FALSE(Find("WinScreen")->activeSelf());
        EXPECT_EQ(final->children().back()->name(), c.paper);
        EXPECT_NE(final->children().back()->FindDescendant("Headline"), nullptr);
        EXPECT_TRUE(Parameters::EndlessNightmareUnlocked());
        EXPECT_TRUE(Parameters::CustomNightmareUnlocked());
        ht::SceneManager::UnloadAll();
    }
}

TEST_F(NightTest, NightSevenAchievementsComeHardestFirst) {
    SetDifficulty("Hard");
    Load(7);
    Seconds(378);
    std::vector<std::string> ids;
    for (const auto& u : GameServices("unlock")) ids.push_back(u["id"]);
    // Winning on Hard earns the achievements of the easier difficulties as well. The comparison is
    // exact, so the order counts and no other unlock may appear.
    EXPECT_EQ(ids, (std::vector<std::string>{"achievement_hard_night", "achievement_normal", "achievement_it_was_easy"}));
}

TEST_F(NightTest, EnemyMovesPlayOneOfTheFootsteps) {
    Load(3);
    // The scene's list is empty (each walker's own steps are the night's sounds'); the controller's rule is
    // tested on two of its own.
    EXPECT_TRUE(Night().moveNoise.empty());
    // Two clips that can be told apart by name, so that the test can see both being picked.
    Night().moveNoise = {ht::Assets::LoadClip("Audio/night/maskIn"), ht::Assets::LoadClip("Audio/night/maskOut")};
    auto steps = [this] { return Sounds("maskIn").size() + Sounds("maskOut").size(); };
    // Counted first, so that only the sounds of the moves below are measured.
    const size_t atStart = steps();
    // The room stays the same, so the sound depends on the call and not on a change of place. With
    // an even choice of two clips, the chance that 20 moves leave one unheard is about 1 in
    // 500,000.
    for (int i = 0; i < 20; ++i) Night().updatePos("outdoor", "outdoor");
    EXPECT_EQ(steps(), atStart + 20);
    EXPECT_FALSE(Sounds("maskIn").empty());
    EXPECT_FALSE(Sounds("maskOut").empty());

    // With an empty list a move must pass silently, without trying to pick a clip.
    Night().moveNoise.clear();
    Night().updatePos("storage", "coridor");
    EXPECT_EQ(steps(), atStart + 20);
}

TEST_F(NightTest, ADamagedGeneratorClosesTheMonitorWithItsSoundAndHidesTheComputer) {
    Load(3);
    Click("CameraButton");
    Frames(1);
    ASSERT_TRUE(Night().IsCameraMenuOpen());
    Night().DamageGenerator();
    // Checked without a frame in between: the monitor closes within the call itself.
    EXPECT_FALSE(Night().IsCameraMenuOpen());
    // One sound for opening and one for the forced closing; the reopening below makes the third.
    EXPECT_EQ(Sounds("camera").size(), 2u);
    EXPECT_FALSE(Find("Computer")->activeSelf());

    // The cameras can be opened again: Eduard leaves only once the generator is lit, and Bob is shocked only
    // from the monitor.
    Frames(1);
    Tap("CameraButton");
    EXPECT_TRUE(Night().IsCameraMenuOpen());
    EXPECT_EQ(Sounds("camera").size(), 3u);
}

TEST_F(NightTest, AnAttackWithTheMonitorOpenClosesItWithoutItsSound) {
    Load(3);
    Click("CameraButton");
    Frames(1);
    ASSERT_EQ(Sounds("camera").size(), 1u);
    Night().Lose();
    // Longer than the 4 s delay of the lose screen, so a late closing sound would be counted too.
    Seconds(5);
    EXPECT_EQ(Sounds("camera").size(), 1u);
    EXPECT_TRUE(Find("LoseScreen")->activeSelf());
}

}  // namespace
}  // namespace hollowtide::test

namespace hollowtide::test {
namespace {

// Walks the whole tree whether the objects are active or not, so hidden screens are counted as
// well.
void CountNames(const ht::GameObject& o, std::map<std::string, int>& counts) {
    ++counts[o.name()];
    for (const auto& c : o.children()) CountNames(*c, counts);
}

// Scripts and tests reach the night through these names, so each names one object.
TEST_F(NightTest, TheSceneNamesItsPartsOnce) {
    Load(3);
    std::map<std::string, int> counts;
    for (const auto& root : ht::SceneManager::GetActiveScene()->roots()) CountNames(*root, counts);
    // A missing name fails as well as a doubled one, because looking it up in the map gives 0.
    for (const char* name : {"TimeText", "FlashlightGauge", "FlashlightOver", "left door", "right door", "Mask",
                             "MaskOffButton", "CameraButton", "PauseButton", "PauseScreen", "ResumeButton", "WinScreen",
                             "LoseScreen", "EndlessEndScreen", "FinalScreen", "EndlessResult", "Computer",
                             "MainCamera"})
        EXPECT_EQ(counts[name], 1) << name;
    // One on each of the pause, win, lose, final and endless end screens, which is why this name
    // needs a path or a parent.
    EXPECT_EQ(counts["MainMenuButton"], 5);
}

}  // namespace
}  // namespace hollowtide::test

namespace hollowtide::test {
namespace {

// Victory runs in its order: the progress, the win screen, the chime, the analytics event, the achievements.
TEST_F(NightTest, VictoryReportsInItsOrder) {
    SetDifficulty("Normal");
    Load(4);
    int progressAtWinScreen = 0;
    while (!Night().IsGameOver()) {
        Frames(1);
        // Keeps the progress of the first frame on which the win screen is up; 0 stands for not
        // yet read. Had the progress been stored later than that, the value would not be 5.
        if (Find("WinScreen")->activeSelf() && !progressAtWinScreen)
            progressAtWinScreen = ht::PrefsStore::GetInt("MaxNight");
    }
    EXPECT_EQ(progressAtWinScreen, 5);
    std::vector<std::string> order;
    // The trace is in the order of events. Every analytics and game services entry is taken, but
    // of the sounds only the chime, so footsteps and clicks do not disturb the comparison.
    for (const auto& l : trace.lines) {
        if (l["type"] == "sound" && l["clip"] == "Audio/night/victory") order.push_back("victory");
        if (l["type"] == "analytics") order.push_back(l["event"]);
        if (l["type"] == "gameservices") order.push_back(l["id"]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"victory", "Win", "achievement_night_4"}));
}

TEST_F(NightTest, ACustomNightmareWonWithEveryoneAtTwentyOnHardEarnsItsAchievement) {
    struct Case {
        const char* name;
        float newGarry;
        bool bobActive;
        Parameters::DifficultyLevel custom;
        bool extra;
    };
    // The first case meets every condition and each of the others breaks one: the difficulty, a
    // single level half a point short, or an enemy left out.
    const Case cases[] = {
        {"all at 20 on Hard", 20, true, Parameters::DifficultyLevel::Hard, true},
        {"on Normal", 20, true, Parameters::DifficultyLevel::Normal, false},
        {"one at 19.5", 19.5f, true, Parameters::DifficultyLevel::Hard, false},
        {"one inactive", 20, false, Parameters::DifficultyLevel::Hard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        using S = CustonMightmareSettings;
        // These settings are static and outlive the scene, so each case sets them again before it
        // loads the night.
        S::BertDifficult(20);
        S::RonaldDifficult(20);
        S::BobDifficult(20);
        S::EduardDifficult(20);
        S::NewBertDifficult(20);
        S::NewRonaldDifficult(20);
        S::NewGarryDifficult(c.newGarry);
        S::BobActive(c.bobActive);
        S::CustomDifficulty(c.custom);
        S::EndlessNightmare(false);
        // The story difficulty stays on Normal, so the Hard that earns the achievement is the
        // custom one. It also keeps the night at 360 s, where a Hard minute would need 378 s.
        SetDifficulty("Normal");
        Load(9);
        Seconds(360);
        ASSERT_TRUE(Night().IsGameOver());
        std::vector<std::string> ids;
        for (const auto& u : GameServices("unlock")) ids.push_back(u["id"]);
        std::vector<std::string> want{"achievement_make_your_own_night"};
        // The extra achievement follows the one given for winning a custom night.
        if (c.extra) want.push_back("achievement_20_20_20_20_20_20_20_hard");
        EXPECT_EQ(ids, want);
        ht::SceneManager::UnloadAll();
        // The unlocks are read from the trace, so those of this case must not reach the next.
        trace.lines.clear();
    }
}

}  // namespace
}  // namespace hollowtide::test
