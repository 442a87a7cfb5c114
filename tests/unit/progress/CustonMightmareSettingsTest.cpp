/*
 * Pins how the Custom Nightmare settings are kept in PrefsStore: their defaults, key names, stored
 * types and the way odd stored values are read. Tests write through the settings and look at the
 * raw keys, or plant raw keys and read through the settings. The per-enemy settings run through
 * one table of function pointers, so each enemy in it gets the same checks. Keys are spelled out
 * here as literals, so renaming one in the settings breaks a test before it can orphan saved
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/CustonMightmareSettings.h"
#include "progress/Parameters.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide::test {
namespace {

using ht::PrefsStore;
using Level = Parameters::DifficultyLevel;
using Settings = CustonMightmareSettings;

// The getter and setter of a setting are overloads of one name; the pointer type of each field
// picks the right one. The name doubles as the key prefix: "Bert" gives "BertDifficult" in full
// "BertDifficulty" and "BertActive".
struct Enemy {
    const char* name;
    float (*difficult)();
    void (*setDifficult)(float);
    bool (*active)();
    void (*setActive)(bool);
};

// The seven enemies with the keys their settings are stored under.
std::vector<Enemy> Enemies() {
    return {{"Bert", Settings::BertDifficult, Settings::BertDifficult, Settings::BertActive, Settings::BertActive},
            {"Ronald", Settings::RonaldDifficult, Settings::RonaldDifficult, Settings::RonaldActive,
             Settings::RonaldActive},
            {"Bob", Settings::BobDifficult, Settings::BobDifficult, Settings::BobActive, Settings::BobActive},
            {"Eduard", Settings::EduardDifficult, Settings::EduardDifficult, Settings::EduardActive,
             Settings::EduardActive},
            {"NewBert", Settings::NewBertDifficult, Settings::NewBertDifficult, Settings::NewBertActive,
             Settings::NewBertActive},
            {"NewRonald", Settings::NewRonaldDifficult, Settings::NewRonaldDifficult, Settings::NewRonaldActive,
             Settings::NewRonaldActive},
            {"NewGarry", Settings::NewGarryDifficult, Settings::NewGarryDifficult, Settings::NewGarryActive,
             Settings::NewGarryActive}};
}

class CustonMightmareSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ht::Log::SetQuiet(true);
        // Close leaves an empty store, so values written by an earlier test can't hide the
        // defaults.
        PrefsStore::Close();
    }
    void TearDown() override { PrefsStore::Close(); }
};

TEST_F(CustonMightmareSettingsTest, AFreshInstallHasEveryEnemyOnAtFiveAndAnEndlessNight) {
    for (const auto& e : Enemies()) {
        EXPECT_FLOAT_EQ(e.difficult(), 5) << e.name;
        EXPECT_TRUE(e.active()) << e.name;
    }
    EXPECT_TRUE(Settings::EndlessNightmare());
    // With neither difficulty stored, the custom one follows the story one, which itself reads as
    // Easy.
    EXPECT_EQ(Settings::CustomDifficulty(), Level::Easy);
    EXPECT_FALSE(PrefsStore::IsDirty());
}

TEST_F(CustonMightmareSettingsTest, EachSettingIsWrittenAtOnceUnderItsOwnKeyAndType) {
    const auto enemies = Enemies();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const auto& e = enemies[i];
        const std::string name = e.name;
        // Gives each enemy its own value, 12.25 for the first up to 18.25 for the seventh, so that
        // two settings sharing a key would show up in the second loop.
        e.setDifficult(12.25f + static_cast<float>(i));
        e.setActive(false);
        // The fallback of -1 is never written here, so a missing key fails the check.
        EXPECT_FLOAT_EQ(PrefsStore::GetFloat(name + "Difficult", -1), 12.25f + static_cast<float>(i)) << name;
        EXPECT_EQ(PrefsStore::GetInt(name + "Active", -1), 0) << name;
        EXPECT_FLOAT_EQ(e.difficult(), 12.25f + static_cast<float>(i)) << name;
        EXPECT_FALSE(e.active()) << name;
        e.setActive(true);
        EXPECT_EQ(PrefsStore::GetInt(name + "Active", -1), 1) << name;
    }
    // No enemy's setting lands on another's key.
    for (size_t i = 0; i < enemies.size(); ++i) EXPECT_FLOAT_EQ(enemies[i].difficult(), 12.25f + static_cast<float>(i));

    Settings::EndlessNightmare(false);
    EXPECT_EQ(PrefsStore::GetInt("EndlessNightmare", -1), 0);
    EXPECT_FALSE(Settings::EndlessNightmare());
    Settings::CustomDifficulty(Level::Hard);
    EXPECT_EQ(PrefsStore::GetString("CustomDifficulty"), "Hard");
}

TEST_F(CustonMightmareSettingsTest, ASwitchIsOnExactlyWhenTheStoredIntegerIsOne) {
    // 2 and -1 are the telling rows: a plain nonzero test would read them as on.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        PrefsStore::SetInt("BertActive", stored);
        PrefsStore::SetInt("EndlessNightmare", stored);
        EXPECT_EQ(Settings::BertActive(), on) << stored;
        EXPECT_EQ(Settings::EndlessNightmare(), on) << stored;
    }
}

TEST_F(CustonMightmareSettingsTest, TheCustomDifficultyFollowsTheStoryOneUntilChosen) {
    Parameters::Difficulty(Level::Normal);
    EXPECT_EQ(Settings::CustomDifficulty(), Level::Normal);
    Parameters::Difficulty(Level::Hard);
    EXPECT_EQ(Settings::CustomDifficulty(), Level::Hard);  // read afresh, never cached
    // From here the custom key exists, so the story difficulty, still Hard, no longer counts.
    Settings::CustomDifficulty(Level::Easy);
    EXPECT_EQ(Settings::CustomDifficulty(), Level::Easy);
    for (const char* text : {"Normal", "Hard", "Easy"}) {
        PrefsStore::SetString("CustomDifficulty", text);
        EXPECT_EQ(Parameters::DifficultyName(Settings::CustomDifficulty()), text);
    }
    // A save edited by hand: any other text is Easy, whatever the story difficulty.
    PrefsStore::SetString("CustomDifficulty", "normal");
    // The story is still at Hard, so Easy proves that unknown text does not fall back to it; only
    // a missing key does.
    EXPECT_EQ(Settings::CustomDifficulty(), Level::Easy);
}

}  // namespace
}  // namespace hollowtide::test
