// Whole nights with every enemy: the scripted watchman sees each one out; a watchman who does nothing is caught.
#include "night/NightFixture.h"
#include "automation/AutoDefence.h"

namespace hollowtide::test {
namespace {

// Runs nights with the enemies switched on. They are enabled after the base SetUp and before a
// test calls Load, so the loaded scene sees the option.
class WholeNightTest : public NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        GameSceneOptions::enemies = true;
    }
    /// Attacks that cost the night: Eduard's damage to the generator does not.
    size_t Losses() const {
        size_t n = 0;
        for (const auto& e : Events("Attack"))
            if (e["props"]["enemy"] != "Eduard") ++n;
        return n;
    }
};

// The seed makes a run repeatable; night 7 on Hard is played with two seeds.
struct DefendedCase {
    int night;
    const char* difficulty;
    uint64_t seed;
};

class DefendedNightTest : public WholeNightTest, public ::testing::WithParamInterface<DefendedCase> {};

TEST_P(DefendedNightTest, ACarefulWatchmanSeesTheNightOut) {
    const auto [night, difficulty, seed] = GetParam();
    SetDifficulty(difficulty);
    // Seeded before Load, so that random choices made while the night is being set up repeat as
    // well.
    ht::Random::InitState(seed);
    Load(night);
    AutoDefence::Join(*ht::SceneManager::GetActiveScene());
    // 360 * 1.05 + 1 = 379 seconds, one more than the idle watchman is given below.
    Seconds(360 * 1.05 + 1);
    EXPECT_TRUE(Night().IsGameOver());
    EXPECT_EQ(Night().Hour(), 6);
    EXPECT_EQ(Events("Win").size(), 1u);
    EXPECT_EQ(Losses(), 0u);
    EXPECT_FALSE(Find("LoseScreen")->activeSelf());
    // Night 7 ends on a screen of its own instead of the usual win screen.
    EXPECT_TRUE(Find(night == 7 ? "FinalScreen" : "WinScreen")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Nights, DefendedNightTest,
                         ::testing::Values(DefendedCase{1, "Easy", 1}, DefendedCase{2, "Normal", 2},
                                           DefendedCase{3, "Hard", 3}, DefendedCase{4, "Normal", 4},
                                           DefendedCase{5, "Hard", 5}, DefendedCase{6, "Normal", 6},
                                           DefendedCase{7, "Hard", 7}, DefendedCase{7, "Hard", 8}));

TEST_F(WholeNightTest, TheEndlessNightmareGoesOnWhileTheWatchmanHoldsOut) {
    SetDifficulty("Hard");
    Load(8);
    AutoDefence::Join(*ht::SceneManager::GetActiveScene());
    // Fifteen minutes, 900 seconds, carry the clock to hour 13 or later, so passing hour 6 does
    // not end this night.
    Seconds(15 * 60);
    EXPECT_FALSE(Night().IsGameOver());
    EXPECT_EQ(Losses(), 0u);
    EXPECT_GE(Night().Hour(), 13);
}

TEST_F(WholeNightTest, AWatchmanWhoDoesNothingIsCaughtBefore6AM) {
    SetDifficulty("Hard");
    Load(7);
    Seconds(378);
    EXPECT_TRUE(Night().IsGameOver());
    // The clock must stand below 6 even after the full 378 seconds, so the night was lost and not
    // merely finished.
    EXPECT_LT(Night().Hour(), 6);
    EXPECT_GE(Losses(), 1u);
    EXPECT_TRUE(Events("Win").empty());
    // The lose screen is given five more seconds to come up after the night is over.
    Seconds(5);
    EXPECT_TRUE(Find("LoseScreen")->activeSelf());
}

}  // namespace
}  // namespace hollowtide::test
