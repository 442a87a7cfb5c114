// The first nights' hints as a new player meets them: on the night an enemy first comes, a line on screen the
// first time he is where it matters, once ever, none when switched off, and the night unchanged by them.
#include "enemies/EnemyFixture.h"
#include "enemies/NightHints.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

class NightHintsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ht::StringTables::Initialize(ht::test::SourceDir() + "/assets/l10n");
        ht::StringTables::Tick();
    }
    void TearDown() override {
        EnemyTest::TearDown();
        ht::StringTables::Reset();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& l : trace.Where("hint", "action", "show")) shown.push_back(l["hint"]);
        return shown;
    }
    bool PanelUp() const { return Find("Hint")->activeSelf(); }
    // The night from its start, seeded, for `seconds` of game time.
    void Play(int night, double seconds, uint64_t seed = 7) {
        ht::Random::InitState(seed);
        Parameters::CurrentNight = night;
        Load();
        Seconds(seconds);
    }
};

TEST_F(NightHintsTest, OnNightOneTheNewBertAtTheDoorAndBobOnTheWallAreExplainedOnce) {
    ht::Random::InitState(7);
    Parameters::CurrentNight = 1;
    Load();
    EXPECT_FALSE(PanelUp());
    // The guard shocks Bob back whenever he is two steps down the wall, as the hint tells.
    auto shock = [] {
        if (BobController::Instance->Pose() >= 3) BobController::Instance->backToStartPos();
    };
    ASSERT_TRUE(RunUntil([&] { return shock(), Manager().NewBertPos() == "left door"; }, 300));
    Frames(1);
    ASSERT_FALSE(Shown().empty());
    EXPECT_TRUE(PanelUp());
    const auto& words = *Find("Hint/Box/Words")->GetComponent<ht::Text>();
    const std::string shownHint = Shown().back();
    EXPECT_EQ(words.text, ht::StringTables::GetLocalizedString("Hints", shownHint));
    EXPECT_TRUE(NightHints::Seen("newBertDoor")) << "remembered as soon as it is up";
    // It stays up for its time in game seconds, and the pause holds it there.
    Seconds(NightHints::kShownSeconds - 1);
    EXPECT_TRUE(PanelUp());
    ASSERT_TRUE(RunUntil([&] { return shock(), Manager().NewBertPos() != "left door" || Night().IsGameOver(); }, 120));
    Seconds(60);
    const auto shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "newBertDoor"), 1) << "once, however often he comes back";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "bobCloser"), 1);

    // The same night again: nothing is explained twice.
    trace.lines.clear();
    Play(1, 240);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NightHintsTest, EachHintBelongsToTheNightItsEnemyFirstComes) {
    struct NightCase {
        int night;
        std::vector<std::string> allowed;
    } cases[] = {
        {1, {"newBertDoor", "bobCloser"}},
        {2, {"eduardGenerator"}},
        {3, {"bertDoor", "ronaldDoor"}},
        {6, {}},
        {8, {}},  // the Endless Nightmare teaches nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("night " + std::to_string(c.night));
        ht::PrefsStore::DeleteKey(NightHints::kSeenKey);
        trace.lines.clear();
        Play(c.night, 200);
        for (const std::string& hint : Shown())
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), hint), c.allowed.end()) << hint;
        if (c.night <= 2) {
            EXPECT_FALSE(Shown().empty()) << "its enemies come within 200 s";
        }
    }
}

// Switched off, no hint shows; and with or without them the night is the same, move for move and to the frame.
TEST_F(NightHintsTest, SwitchedOffNoneShowsAndTheNightRunsTheSameEitherWay) {
    auto night = [&](bool hints) {
        ht::PrefsStore::DeleteKey(NightHints::kSeenKey);
        NightHints::Enabled(hints);
        trace.lines.clear();
        const long startFrame = static_cast<long>(ht::Time::frameCount);
        ht::Random::InitState(7);
        Parameters::CurrentNight = 1;
        Load();
        // Bob kept back the same way in both, so that the night goes on past the new Bert's visit to the door.
        for (int frame = 0; frame < 300 * kFps; ++frame) {
            if (BobController::Instance->Pose() >= 3) BobController::Instance->backToStartPos();
            Frames(1);
        }
        // Counted from the night's start: the second night comes later in the test.
        std::vector<ht::Json> rest;
        for (ht::Json l : trace.lines) {
            // The log's one-time notes (no audio device) come only in the first night of the program.
            if (l["type"] == "hint" || l["type"] == "prefs" || l["type"] == "log") continue;
            l["frame"] = l["frame"].get<long>() - startFrame;
            l.erase("t");
            rest.push_back(l);
        }
        return std::pair{rest, Shown()};
    };
    const auto [with, shownWith] = night(true);
    const auto [without, shownWithout] = night(false);
    EXPECT_NE(std::find(shownWith.begin(), shownWith.end(), "newBertDoor"), shownWith.end());
    EXPECT_TRUE(shownWithout.empty());
    EXPECT_FALSE(PanelUp());
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << "line " << i;
}

}  // namespace
}  // namespace hollowtide::test
