#include <limits>

#include "enemies/EnemyFixture.h"

namespace hollowtide::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kUnset = 0;

struct Timing {
    float minRate, maxRate, waitBeforeAttack, waitBeforeMove;
};

/// The four values the night controller's updater (or Bob) computed for the night.
Timing TimingOf(const std::string& enemy) {
    const LeveController& n = *LeveController::Instance;
    if (enemy == "Bert") return {n.bertUpdator->MinRate, n.bertUpdator->MaxRate, n.bertUpdator->WaitBeforeAttack,
                                 n.bertUpdator->WaitBeforeMove};
    if (enemy == "New Bert")
        return {n.newBertUpdator->MinRate, n.newBertUpdator->MaxRate, n.newBertUpdator->WaitBeforeAttack,
                n.newBertUpdator->WaitBeforeMove};
    if (enemy == "Ronald")
        return {n.ronaldUpdator->MinRate, n.ronaldUpdator->MaxRate, n.ronaldUpdator->WaitBeforeAttack,
                n.ronaldUpdator->WaitBeforeMove};
    if (enemy == "New Ronald")
        return {n.newRonaldUpdator->MinRate, n.newRonaldUpdator->MaxRate, n.newRonaldUpdator->WaitBeforeAttack,
                n.newRonaldUpdator->WaitBeforeMove};
    if (enemy == "Eduard")
        return {n.eduardUpdator->MinRate, n.eduardUpdator->MaxRate, n.eduardUpdator->WaitBeforeAttack,
                n.eduardUpdator->WaitBeforeMove};
    if (enemy == "New Garry")
        return {n.newGarryUpdator->MinRate, n.newGarryUpdator->MaxRate, n.newGarryUpdator->WaitBeforeAttack,
                n.newGarryUpdator->WaitBeforeMove};
    // Bob has no door and no first wait.
    return {BobController::Instance->MinRate, BobController::Instance->MaxRate, kUnset, kUnset};
}

struct TimingCase {
    const char* enemy;
    int night;
    const char* difficulty;
    float custom;  // the enemy's Custom Nightmare difficulty, on night 9
    Timing expected;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.enemy << ", night " << c.night << ", " << c.difficulty;
    if (c.night == 9) *os << ", custom " << c.custom;
}

class TimingTableTest : public EnemyTest, public ::testing::WithParamInterface<TimingCase> {};

void ExpectValue(float actual, float expected, const char* what) {
    if (std::isinf(expected))
        EXPECT_TRUE(std::isinf(actual) && actual > 0) << what << " is " << actual;
    else
        EXPECT_NEAR(actual, expected, 2e-3) << what;
}

TEST_P(TimingTableTest, ValuesForTheNight) {
    const TimingCase& c = GetParam();
    SetDifficulty(c.enemy, c.custom);  // only read on night 9
    ht::PrefsStore::SetString("Difficulty", c.difficulty);
    Parameters::CurrentNight = c.night;
    Load();
    const Timing t = TimingOf(c.enemy);
    ExpectValue(t.minRate, c.expected.minRate, "MinRate");
    ExpectValue(t.maxRate, c.expected.maxRate, "MaxRate");
    ExpectValue(t.waitBeforeAttack, c.expected.waitBeforeAttack, "WaitBeforeAttack");
    ExpectValue(t.waitBeforeMove, c.expected.waitBeforeMove, "WaitBeforeMove");
}

INSTANTIATE_TEST_SUITE_P(
    AllEnemies, TimingTableTest,
    ::testing::Values(
        // Bert
        TimingCase{"Bert", 1, "Normal", 0, {550, 600, 1000, 350}},
        TimingCase{"Bert", 2, "Hard", 0, {550, 600, 1000, 350}},
        TimingCase{"Bert", 5, "Normal", 0, {25, 30, 8.3333f, 35}},
        TimingCase{"Bert", 4, "Easy", 0, {26.25f, 31.5f, 8.6667f, 36}},
        TimingCase{"Bert", 4, "Hard", 0, {23.75f, 28.5f, 8.6667f, 36}},
        TimingCase{"Bert", 9, "Hard", 5, {27.906f, 30.696f, 5.581f, 22.324f}},
        TimingCase{"Bert", 9, "Normal", 20, {16.423f, 18.065f, 3.285f, 13.138f}},
        TimingCase{"Bert", 9, "Normal", 0, {kInf, kInf, kInf, kInf}},
        // New Bert: no early-night case
        TimingCase{"New Bert", 1, "Normal", 0, {30, 35, 9.6667f, 34}},
        TimingCase{"New Bert", 5, "Normal", 0, {30, 35, 8.3333f, 30}},
        TimingCase{"New Bert", 9, "Easy", 5, {27.906f, 30.696f, 5.581f, 22.324f}},
        TimingCase{"New Bert", 9, "Normal", 0, {kInf, kInf, kInf, kInf}},
        // Ronald
        TimingCase{"Ronald", 2, "Normal", 0, {550, 600, 1000, 350}},
        TimingCase{"Ronald", 5, "Normal", 0, {50, 55, 8.3333f, 37}},
        TimingCase{"Ronald", 6, "Hard", 0, {47.5f, 52.25f, 8, 36}},
        TimingCase{"Ronald", 9, "Normal", 5, {27.906f, 30.696f, 5.581f, 23.441f}},
        TimingCase{"Ronald", 9, "Normal", 0, {kInf, kInf, kInf, kInf}},
        // New Ronald
        TimingCase{"New Ronald", 3, "Normal", 0, {550, 600, 1000, 350}},
        TimingCase{"New Ronald", 4, "Normal", 0, {25, 30, 8.6667f, 39}},
        TimingCase{"New Ronald", 5, "Normal", 0, {25, 30, 8.3333f, 38}},
        TimingCase{"New Ronald", 9, "Normal", 5, {13.953f, 16.743f, 5.581f, 23.441f}},
        TimingCase{"New Ronald", 9, "Normal", 0, {kInf, kInf, kInf, kInf}},
        // Eduard
        TimingCase{"Eduard", 1, "Normal", 0, {550, 600, 1000, 350}},
        TimingCase{"Eduard", 2, "Normal", 0, {45, 50, 19, 36}},
        TimingCase{"Eduard", 5, "Normal", 0, {45, 50, 17.5f, 33}},
        TimingCase{"Eduard", 8, "Normal", 0, {45, 50, 16, 30}},
        TimingCase{"Eduard", 9, "Normal", 5, {27.906f, 30.696f, 5.581f, 22.324f}},
        TimingCase{"Eduard", 9, "Normal", 0, {kInf, kInf, kInf, kInf}},
        // New Garry: his stay at a door grows with the custom difficulty; before night 5 he has no values
        TimingCase{"New Garry", 4, "Normal", 0, {kUnset, kUnset, kUnset, kUnset}},
        TimingCase{"New Garry", 5, "Normal", 0, {40, 45, 5, 45}},
        TimingCase{"New Garry", 5, "Hard", 0, {38, 42.75f, 5, 45}},
        TimingCase{"New Garry", 9, "Normal", 5, {27.906f, 30.696f, 3.584f, 22.324f}},
        TimingCase{"New Garry", 9, "Normal", 20, {16.423f, 18.065f, 6.089f, 13.138f}},
        TimingCase{"New Garry", 9, "Normal", 0, {kInf, kInf, 0, kInf}},
        // Bob
        TimingCase{"Bob", 1, "Normal", 0, {21.5f, 26.5f, kUnset, kUnset}},
        TimingCase{"Bob", 7, "Hard", 0, {17.575f, 22.325f, kUnset, kUnset}},
        TimingCase{"Bob", 8, "Normal", 0, {18, 23, kUnset, kUnset}},
        TimingCase{"Bob", 9, "Normal", 5, {13.953f, 16.743f, kUnset, kUnset}},
        TimingCase{"Bob", 9, "Normal", 0, {kInf, kInf, kUnset, kUnset}}));

// The Endless Nightmare speeds every enemy up with the hours: at 04:16 AM (t = 256) the pace is halved.
TEST_F(EnemyTest, EndlessRescalingAtFourSixteen) {
    // Nobody may end the night before 04:16 AM, or the clock would stop: the updaters are built by hand then.
    withEnemies = false;
    Parameters::CurrentNight = 8;
    Load();
    ASSERT_TRUE(RunUntil([&] { return Night().Hour() == 4 && Night().Min() == 16; }, 300));

    auto bert = std::make_shared<BertUpdator>(Night());
    auto newBert = std::make_shared<NewBertUpdator>(Night());
    auto ronald = std::make_shared<RonaldUpdator>(Night());
    auto newRonald = std::make_shared<NewRonaldUpdator>(Night());
    auto eduard = std::make_shared<EduardUpdator>(Night());
    auto newGarry = std::make_shared<NewGarryUpdator>(Night());
    extraUpdators = {bert, newBert, ronald, newRonald, eduard, newGarry};
    auto& bob = ht::SceneManager::GetActiveScene()->CreateRoot("Bob").AddComponent<BobController>();
    Frames(1);  // Bob's start work

    const Timing before{bert->MinRate, bert->MaxRate, bert->WaitBeforeAttack, bert->WaitBeforeMove};
    bert->updateEndlessParams();
    newBert->updateEndlessParams();
    ronald->updateEndlessParams();
    newRonald->updateEndlessParams();
    eduard->updateEndlessParams();
    newGarry->updateEndlessParams();
    bob.updateEndlessParams();
    EXPECT_FLOAT_EQ(bert->MinRate, 12.5f);
    EXPECT_FLOAT_EQ(bert->MaxRate, 20);
    EXPECT_FLOAT_EQ(newBert->MinRate, 15);
    EXPECT_FLOAT_EQ(newBert->MaxRate, 17.5f);
    EXPECT_FLOAT_EQ(ronald->MinRate, 12.5f);
    EXPECT_FLOAT_EQ(ronald->MaxRate, 20);
    EXPECT_FLOAT_EQ(newRonald->MinRate, 12.5f);
    EXPECT_FLOAT_EQ(newRonald->MaxRate, 20);
    EXPECT_FLOAT_EQ(eduard->MinRate, 17.5f);
    EXPECT_FLOAT_EQ(eduard->MaxRate, 20);
    EXPECT_FLOAT_EQ(newGarry->MinRate, 12.5f);
    EXPECT_FLOAT_EQ(newGarry->MaxRate, 20);
    EXPECT_FLOAT_EQ(bob.MinRate, 11);
    EXPECT_FLOAT_EQ(bob.MaxRate, 13.5f);
    // Only the pace changes.
    EXPECT_EQ(bert->WaitBeforeAttack, before.waitBeforeAttack);
    EXPECT_EQ(bert->WaitBeforeMove, before.waitBeforeMove);
}

// In an Endless night the rescaling comes before every move: Bert's first random wait already uses it. Bob's first
// step uses the values of the start, and the rescaling follows each step.
TEST_F(EnemyTest, EndlessNightRescalesBeforeTheFirstMove) {
    Parameters::CurrentNight = 8;
    Load();
    BertUpdator& bert = *Night().bertUpdator;
    BobController& bob = *BobController::Instance;
    EXPECT_FLOAT_EQ(bob.MinRate, 18);
    EXPECT_FLOAT_EQ(bob.MaxRate, 23);
    // The minutes as the enemy sees them when he steps: the clock of the frame before.
    auto minutes = [&] { return static_cast<float>(Night().Min() + 60 * Night().Hour()); };
    float bobStepMinute = -1, bertMoveMinute = -1;
    for (int frame = 0; frame < 40 * kFps && bertMoveMinute < 0; ++frame) {
        const float t = minutes();
        Frames(1);
        if (bobStepMinute < 0 && bob.Pose() == 2) bobStepMinute = t;
        if (Manager().BertPos() != "storage") bertMoveMinute = t;
    }
    ASSERT_GT(bertMoveMinute, 0);
    ASSERT_GT(bobStepMinute, 0);
    EXPECT_NEAR(bertMoveMinute, 32, 1);  // his first move comes 40 - 8 s in, a minute a second
    EXPECT_NEAR(bert.MinRate, 25 / std::pow(bertMoveMinute, 0.125f), 1e-4);
    EXPECT_NEAR(bert.MaxRate, 40 / std::pow(bertMoveMinute, 0.125f), 1e-4);
    ASSERT_EQ(bob.Pose(), 2);  // no second step yet (it needs 18 s and then at least 14 s more)
    EXPECT_NEAR(bob.MinRate, 22 / std::pow(bobStepMinute, 0.125f), 1e-4);
    EXPECT_NEAR(bob.MaxRate, 27 / std::pow(bobStepMinute, 0.125f), 1e-4);
}

}  // namespace
}  // namespace hollowtide::test
