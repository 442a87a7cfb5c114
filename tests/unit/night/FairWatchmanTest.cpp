// The fair watchman: it places the night's sounds by ear, sees the first nights out by what a player can see and
// hear, and without the sounds it cannot: it never learns where an enemy is from anything else.
#include "automation/FairWatchman.h"
#include "enemies/EnemyManager.h"
#include "enemies/NightSounds.h"
#include "night/NightFixture.h"

namespace hollowtide::test {
namespace {

TEST(FairWatchmanEarTest, ASoundIsPlacedAtTheNearPlaceItSoundsLikeOrNowhere) {
    struct EarCase {
        float pan, volume;
        const char* place;
    } cases[] =
        {
            {-1.0f, 1.0f, "left door"}, {-0.95f, 0.97f, "left door"}, {-0.7f, 0.95f, "vent"},
            {1.0f, 0.8f, "main hall2"}, {0.45f, 1.0f, "office"},      {0.25f, 0.3f, "generator"},
            {-0.75f, 0.55f, ""},  // the corridor: on the way, not there yet
            {0.0f, 0.22f, ""},    // the stage, far off
            {0.35f, 0.42f, ""},   // the main hall, near the generator's sound but not it
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pan) + ", " + std::to_string(c.volume));
        EXPECT_EQ(FairWatchman::PlaceByEar(c.pan, c.volume), c.place);
    }
}

class FairWatchmanTest : public NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        GameSceneOptions::enemies = true;
    }
    void Play(int night, const char* difficulty, uint64_t seed) {
        SetDifficulty(difficulty);
        ht::Random::InitState(seed);
        Load(night);
    }
};

struct FairCase {
    int night;
    const char* difficulty;
    uint64_t seed;
};

class FairNightTest : public FairWatchmanTest, public ::testing::WithParamInterface<FairCase> {};

TEST_P(FairNightTest, PlayingByWhatItSeesAndHearsItSeesTheNightOut) {
    const auto [night, difficulty, seed] = GetParam();
    Play(night, difficulty, seed);
    FairWatchman::Join(*ht::SceneManager::GetActiveScene());
    Seconds(360 * 1.05 + 1);
    // The night ends once: a win means no attack landed before 6 AM.
    EXPECT_EQ(Events("Win").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FirstNights, FairNightTest,
                         ::testing::Values(FairCase{1, "Easy", 1}, FairCase{2, "Easy", 2}, FairCase{3, "Easy", 3},
                                           FairCase{5, "Normal", 4}));

// The night's steps and arrivals silenced: the fair watchman still keeps Bob back (it sees him on the wall), but
// nothing tells it that the new Bert stands at the door, and he gets in.
TEST_F(FairWatchmanTest, DeafItMissesTheNewBertAtTheDoor) {
    Play(1, "Normal", 7);
    auto* sounds = ht::SceneManager::GetActiveScene()->FindComponent<NightSounds>();
    ASSERT_NE(sounds, nullptr);
    for (auto& takes : sounds->steps) takes = {};
    sounds->arrivals = {};
    FairWatchman& watchman = FairWatchman::Join(*ht::SceneManager::GetActiveScene());
    // A night in which he comes to the door (seed 7, some 290 s in).
    bool came = false;
    for (int frame = 0; frame < 360 * kFps && !came; ++frame) {
        Frames(1);
        came = EnemyManager::Instance->NewBertPos() == "left door";
    }
    ASSERT_TRUE(came);
    Seconds(30);
    EXPECT_TRUE(Events("Win").empty());
    ASSERT_FALSE(Events("Attack").empty());
    EXPECT_EQ(Events("Attack")[0]["props"]["enemy"], "New Bert");
    EXPECT_EQ(watchman.Believed(FairWatchman::NewBert), "") << "it never heard him";
}

}  // namespace
}  // namespace hollowtide::test
