/*
 * Pins the story progress, the unlocks and the difficulty that Parameters keeps in PrefsStore, and
 * the tuning figures that follow from the difficulty. Tests set a value through Parameters and
 * look at the raw key, or plant a raw value and read it through Parameters, which fixes both the
 * stored form and the reading rule. The current night is a static outside the store, so the
 * fixture resets the two together. Tests that need Save first load a file in a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/CustonMightmareSettings.h"
#include "progress/Parameters.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "support/TestSupport.h"

namespace hollowtide::test {
namespace {

using ht::PrefsStore;
using Level = Parameters::DifficultyLevel;

// A fresh install: an empty store in memory and night 1.
class ParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ht::Log::SetQuiet(true);
        PrefsStore::Close();
        // Closing the store does not touch this static; a test that left it at 9 would change the
        // flashlight charge in the next one.
        Parameters::CurrentNight = 1;
    }
    void TearDown() override {
        PrefsStore::Close();
        Parameters::CurrentNight = 1;
    }
    // Tells a missing key (nullopt) from a stored 0, which GetInt with a fallback of 0 could not.
    // No test here stores -999.
    static std::optional<int> StoredInt(const char* key) {
        if (!PrefsStore::HasKey(key)) return std::nullopt;
        return PrefsStore::GetInt(key, -999);
    }
};

TEST_F(ParametersTest, AFreshInstallIsNightOneOnEasyWithNothingUnlocked) {
    EXPECT_EQ(Parameters::CurrentNight, 1);
    EXPECT_EQ(Parameters::Difficulty(), Level::Easy);
    EXPECT_FALSE(Parameters::isGameStarted());
    EXPECT_EQ(Parameters::MaxAvailableNight(), 1);
    EXPECT_FALSE(Parameters::EndlessNightmareUnlocked());
    EXPECT_FALSE(Parameters::CustomNightmareUnlocked());
    // Reading writes nothing.
    EXPECT_FALSE(PrefsStore::IsDirty());
}

TEST_F(ParametersTest, RaisingTheProgressStoresItUnclampedAndOpensTheModesPastNightSeven) {
    struct Case {
        const char* what;
        std::optional<int> storedBefore;
        int value;
        std::optional<int> storedAfter;
        bool unlocked;  // both unlock keys hold 1 (else neither exists)
        int readBack;
    };
    // Up to 7 a value is stored only if it raises the progress: 3 over 5 leaves 5. Past 7 it is
    // stored as it is, even over a higher one, so 8 replaces 10, and both modes unlock. Reading
    // caps at 7, so 8 and 10 look the same to callers.
    const std::vector<Case> cases = {
        {"night 1 won on a fresh install", std::nullopt, 2, 2, false, 2},
        {"night 7 won", 7, 8, 8, true, 7},
        {"a Custom Nightmare won after the story", 8, 10, 10, true, 7},
        {"a Custom Nightmare won with 7 stored", 7, 10, 10, true, 7},
        {"an older night won again", 5, 3, 5, false, 5},
        {"night 7 replayed at 7", 7, 7, 7, false, 7},
        {"the same night again", 4, 4, 4, false, 4},
        {"10 stored, the Endless Nightmare ended: 8, which reads the same", 10, 8, 8, true, 7},
    };
    for (const auto& c : cases) {
        // Clears the unlock keys of the row before, which would otherwise make the rows that
        // expect no key fail.
        PrefsStore::DeleteAll();
        if (c.storedBefore) PrefsStore::SetInt("MaxNight", *c.storedBefore);
        Parameters::MaxAvailableNight(c.value);
        EXPECT_EQ(StoredInt("MaxNight"), c.storedAfter) << c.what;
        // A row without an unlock expects the key to be absent, not 0.
        EXPECT_EQ(StoredInt("EndlessNightmareUnlocked"), c.unlocked ? std::optional<int>(1) : std::nullopt) << c.what;
        EXPECT_EQ(StoredInt("CustomNightmareUnlocked"), c.unlocked ? std::optional<int>(1) : std::nullopt) << c.what;
        EXPECT_EQ(Parameters::MaxAvailableNight(), c.readBack) << c.what;
    }
}

TEST_F(ParametersTest, ANightThatRaisesNothingWritesNothing) {
    ht::test::TempDir dir;
    // Gives Save a file to write to.
    PrefsStore::Load(dir.File("prefs.json"));
    // The pair 7 and 7 is the edge: it neither raises the progress nor goes past 7, so it must not
    // unlock the modes.
    for (const auto& [stored, value] : std::vector<std::pair<int, int>>{{5, 3}, {7, 7}, {7, 1}}) {
        PrefsStore::SetInt("MaxNight", stored);
        // The dirty flag has to be down before the call under test, or the SetInt above would be
        // mistaken for a write by MaxAvailableNight.
        ASSERT_TRUE(PrefsStore::Save());
        Parameters::MaxAvailableNight(value);
        EXPECT_FALSE(PrefsStore::IsDirty()) << stored << " then " << value;
        EXPECT_FALSE(PrefsStore::HasKey("EndlessNightmareUnlocked")) << stored << " then " << value;
    }
}

TEST_F(ParametersTest, ProgressIsClampedAboveOnlyWhenRead) {
    // There is a cap but no floor: 8 reads as 7, while -2 comes back as -2.
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{10, 7}, {8, 7}, {7, 7}, {3, 3}, {-2, -2}}) {
        PrefsStore::SetInt("MaxNight", stored);
        EXPECT_EQ(Parameters::MaxAvailableNight(), read) << stored;
    }
}

TEST_F(ParametersTest, ANewGameGoesBackToNightOneAndKeepsTheModesAndTheDifficulty) {
    Parameters::Difficulty(Level::Hard);
    Parameters::MaxAvailableNight(8);
    // MaxAvailableNight(1) could not do this, since it leaves a higher stored night alone; a new
    // game has to bring the stored value down itself.
    Parameters::StartNewGame();
    EXPECT_EQ(StoredInt("MaxNight"), 1);
    EXPECT_EQ(Parameters::MaxAvailableNight(), 1);
    EXPECT_TRUE(Parameters::EndlessNightmareUnlocked());
    EXPECT_TRUE(Parameters::CustomNightmareUnlocked());
    EXPECT_EQ(Parameters::Difficulty(), Level::Hard);
}

TEST_F(ParametersTest, AnUnlockIsOnOnlyWhenTheStoredIntegerIsOne) {
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        PrefsStore::SetInt("EndlessNightmareUnlocked", stored);
        PrefsStore::SetInt("CustomNightmareUnlocked", stored);
        EXPECT_EQ(Parameters::EndlessNightmareUnlocked(), on) << stored;
        EXPECT_EQ(Parameters::CustomNightmareUnlocked(), on) << stored;
    }
    // The loop left -1 under both keys, so the 0 and 1 below can only come from these setters.
    // Switching off stores 0 and keeps the key.
    Parameters::EndlessNightmareUnlocked(false);
    Parameters::CustomNightmareUnlocked(true);
    EXPECT_EQ(StoredInt("EndlessNightmareUnlocked"), 0);
    EXPECT_EQ(StoredInt("CustomNightmareUnlocked"), 1);
}

TEST_F(ParametersTest, TheDifficultyIsStoredByNameAndAnyOtherTextReadsAsEasy) {
    for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
        Parameters::Difficulty(level);
        EXPECT_EQ(PrefsStore::GetString("Difficulty"), Parameters::DifficultyName(level));
        EXPECT_EQ(Parameters::Difficulty(), level);
    }
    EXPECT_EQ(Parameters::DifficultyName(Level::Normal), "Normal");

    struct Case {
        std::string stored;
        Level read;
    };
    for (const auto& c : std::vector<Case>{{"Easy", Level::Easy},
                                           {"Normal", Level::Normal},
                                           {"Hard", Level::Hard},
                                           {"hard", Level::Easy},
                                           {"HARD", Level::Easy},
                                           {" Hard", Level::Easy},
                                           {"Hard ", Level::Easy},
                                           {"2", Level::Easy},
                                           {"Nightmare", Level::Easy},
                                           {"", Level::Easy}}) {
        // Matching is exact in case and spaces, so "hard" and "Hard " both read as Easy.
        PrefsStore::SetString("Difficulty", c.stored);
        EXPECT_EQ(Parameters::Difficulty(), c.read) << "'" << c.stored << "'";
        EXPECT_TRUE(Parameters::isGameStarted()) << "'" << c.stored << "'";  // the key alone says a game was started
    }
    // The key exists but holds no text: the difficulty falls back to Easy, while the game still
    // counts as started because only the key's presence matters.
    PrefsStore::SetInt("Difficulty", 2);  // a value of the wrong type
    EXPECT_EQ(Parameters::Difficulty(), Level::Easy);
    EXPECT_TRUE(Parameters::isGameStarted());
}

TEST_F(ParametersTest, EachDifficultyTunesTheMinuteTheEnemiesAndTheFlashlight) {
    struct Case {
        Level level;
        float minute, enemies, charge;
    };
    // A level outside the three gets neutral factors of 1 and a charge of 1.
    const std::vector<Case> cases = {{Level::Easy, 0.95f, 1.05f, 30},
                                     {Level::Normal, 1.0f, 1.0f, 25},
                                     {Level::Hard, 1.05f, 0.95f, 20},
                                     {static_cast<Level>(3), 1.0f, 1.0f, 1},
                                     {static_cast<Level>(-1), 1.0f, 1.0f, 1}};
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.level);
        EXPECT_FLOAT_EQ(Parameters::MinuteLengthOf(c.level), c.minute) << n;
        EXPECT_FLOAT_EQ(Parameters::EnemyParameterOf(c.level), c.enemies) << n;
        EXPECT_FLOAT_EQ(Parameters::FlashlightChargeOf(c.level), c.charge) << n;
        // Out-of-range levels can't make the trip through the store: level 3 would be stored as
        // the text "3" and read back as Easy, giving a minute of 0.95 where 1 is expected.
        if (n < 0 || n > 2) continue;
        Parameters::Difficulty(c.level);
        EXPECT_FLOAT_EQ(Parameters::timeForMinute(), c.minute) << n;
        EXPECT_FLOAT_EQ(Parameters::DifficultyEnemyParameter(), c.enemies) << n;
        // The night is 1 here, so the charge comes from the story difficulty just stored.
        EXPECT_FLOAT_EQ(Parameters::FlashlightStartCharge(), c.charge) << n;
    }
    // A story night of 360 clock minutes, in seconds of game time.
    EXPECT_NEAR(360 * Parameters::MinuteLengthOf(Level::Easy), 342, 1e-3);
    // 360 × 1.05 = 378, against 342 on Easy: a Hard night lasts 36 seconds longer.
    EXPECT_NEAR(360 * Parameters::MinuteLengthOf(Level::Hard), 378, 1e-3);
}

TEST_F(ParametersTest, OnlyTheFlashlightFollowsTheCustomDifficultyAndOnlyOnNightNine) {
    // The two difficulties differ so that the charge tells which was used: 20 is the story's Hard,
    // 30 the custom Easy.
    Parameters::Difficulty(Level::Hard);
    CustonMightmareSettings::CustomDifficulty(Level::Easy);
    struct Case {
        int night;
        float charge;
    };
    for (const auto& c : std::vector<Case>{{9, 30}, {8, 20}, {7, 20}, {1, 20}}) {
        Parameters::CurrentNight = c.night;
        EXPECT_FLOAT_EQ(Parameters::FlashlightStartCharge(), c.charge) << c.night;
        // The minute and the enemy factor stay at the Hard figures even on night 9.
        EXPECT_FLOAT_EQ(Parameters::timeForMinute(), 1.05f) << c.night;
        EXPECT_FLOAT_EQ(Parameters::DifficultyEnemyParameter(), 0.95f) << c.night;
    }
    // Never chosen: the Custom Nightmare plays at the story difficulty.
    PrefsStore::DeleteKey("CustomDifficulty");
    // The loop ended on night 1, where the story difficulty would apply anyway and the check would
    // prove nothing.
    Parameters::CurrentNight = 9;
    EXPECT_FLOAT_EQ(Parameters::FlashlightStartCharge(), 20);
}

TEST_F(ParametersTest, ProgressSurvivesARestart) {
    ht::test::TempDir dir;
    PrefsStore::Load(dir.File("prefs.json"));
    Parameters::Difficulty(Level::Normal);
    Parameters::MaxAvailableNight(10);
    ASSERT_TRUE(PrefsStore::Save());
    // Loading again replaces what is in memory, so the checks below see what was written to the
    // file.
    PrefsStore::Load(dir.File("prefs.json"));
    EXPECT_EQ(Parameters::Difficulty(), Level::Normal);
    EXPECT_EQ(Parameters::MaxAvailableNight(), 7);
    // The file keeps the 10 as given; the 7 above is only the cap applied on reading.
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 10);
    EXPECT_TRUE(Parameters::EndlessNightmareUnlocked());
    EXPECT_TRUE(Parameters::CustomNightmareUnlocked());
}

TEST(DifficultyNameTest, ParsingIsExactAndOutOfRangeValuesPrintAsNumbers) {
    EXPECT_EQ(Parameters::ParseDifficulty("Hard"), Level::Hard);
    // The parser reports unknown text as nullopt; falling back to Easy is left to the code that
    // reads the stored difficulty.
    EXPECT_EQ(Parameters::ParseDifficulty("hard"), std::nullopt);
    EXPECT_EQ(Parameters::ParseDifficulty(""), std::nullopt);
    EXPECT_EQ(Parameters::DifficultyName(static_cast<Level>(5)), "5");
}

}  // namespace
}  // namespace hollowtide::test
