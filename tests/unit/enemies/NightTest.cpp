#include "enemies/EnemyFixture.h"

namespace hollowtide::test {
namespace {

// ---- Bob: four steps, the shock, the attack.

class BobTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        CustomNight({"Bob"}, 5);
    }
    BobController& Bob() const { return *BobController::Instance; }
    std::string SpritePath() const {
        const auto& sprite = Find("Bob")->GetComponent<ht::SpriteRenderer>()->sprite;
        return sprite ? sprite->path() : "";
    }
    const ht::Sprite* Picture() const { return Find("Bob")->GetComponent<ht::SpriteRenderer>()->sprite.get(); }
    ht::Vec3 Where() const { return Find("Bob")->position(); }
};

TEST_F(BobTest, FourStepsCloserThenTheAttack) {
    Load();
    EXPECT_EQ(Bob().Pose(), 1);
    EXPECT_EQ(SpritePath(), "Images/charapters/bob/bob1");  // the scene's first pose
    const ht::Vec3 start = Where();
    const float y[] = {0.1f, 0.13f, 0.36f, 1.33f};
    for (int pose = 2; pose <= 4; ++pose) {
        ASSERT_TRUE(RunUntil([&] { return Bob().Pose() == pose; }, 20)) << "pose " << pose;
        EXPECT_EQ(SpritePath(), "Images/charapters/bob/bob" + std::to_string(pose));
        EXPECT_FLOAT_EQ(Where().y, y[pose - 1]);
        EXPECT_FLOAT_EQ(Where().x, start.x);  // he keeps his place on the wall
        EXPECT_FLOAT_EQ(Where().z, start.z);
        EXPECT_EQ(Attacks("Bob"), 0u);
    }
    ASSERT_TRUE(RunUntil([&] { return Attacks("Bob") > 0; }, 20));
    EXPECT_EQ(Find("Bob"), nullptr);  // removed at the end of the frame of his attack
    EXPECT_EQ(BobController::Instance, nullptr);
    EXPECT_TRUE(Office("bob attack"));
    EXPECT_TRUE(Night().IsGameOver());
    Seconds(60);
    EXPECT_EQ(Attacks("Bob"), 1u);
}

TEST_F(BobTest, TheShockSendsHimBackButTheWaitGoesOn) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return Bob().Pose() == 3; }, 40));
    const double stepped = ht::Time::time;
    Seconds(5);
    Bob().backToStartPos();
    EXPECT_EQ(Bob().Pose(), 1);
    EXPECT_EQ(SpritePath(), "Images/charapters/bob/bob1");
    EXPECT_FLOAT_EQ(Where().y, 0.1f);
    // The next step comes when the wait running since pose 3 ends, not a whole wait after the shock.
    ASSERT_TRUE(RunUntil([&] { return Bob().Pose() != 1; }, 20));
    EXPECT_EQ(Bob().Pose(), 2);
    EXPECT_LE(ht::Time::time - stepped, Bob().MaxRate + 1.0 / kFps);
    EXPECT_EQ(SpritePath(), "Images/charapters/bob/bob2");
    // A shock at pose 1 shows pose 1 again and changes nothing else.
    Bob().backToStartPos();
    Bob().backToStartPos();
    EXPECT_EQ(Bob().Pose(), 1);
    EXPECT_EQ(SpritePath(), "Images/charapters/bob/bob1");
}

TEST_F(BobTest, ShockedInTimeHeNeverAttacks) {
    Load();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(RunUntil([&] { return Bob().Pose() == 4; }, 60));
        Bob().backToStartPos();
    }
    EXPECT_EQ(Attacks("Bob"), 0u);
    EXPECT_FALSE(Night().IsGameOver());
}

TEST_F(BobTest, SittingTheNightOutHeKeepsTheScenePictureAndIgnoresTheShock) {
    CustonMightmareSettings::BobActive(false);
    Load();
    const ht::Vec3 at = Where();
    const ht::Sprite* scenePicture = Picture();
    Seconds(120);
    EXPECT_EQ(Bob().Pose(), 0);
    Bob().backToStartPos();
    Seconds(1);
    EXPECT_EQ(Bob().Pose(), 0);
    EXPECT_EQ(Picture(), scenePicture);
    EXPECT_FLOAT_EQ(Where().y, at.y);
    EXPECT_EQ(Attacks("Bob"), 0u);
}

// ---- Whole nights.

// A Custom Nightmare enemy at difficulty 0, or switched off, never moves and never attacks.
class StillNightTest : public EnemyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StillNightTest, NobodyMovesOrAttacks) {
    const bool switchedOff = GetParam();
    if (switchedOff)
        CustomNight({}, 5);
    else
        CustomNight({"Bert", "New Bert", "Ronald", "New Ronald", "Eduard", "New Garry", "Bob"}, 0);
    Load();
    ASSERT_TRUE(Light("left door"));
    Seconds(30);
    Dark();
    ASSERT_TRUE(Night().WearMask());
    Seconds(120);
    ASSERT_TRUE(Night().WearMask());
    Seconds(150);
    EXPECT_EQ(Manager().BertPos(), "storage");
    EXPECT_EQ(Manager().RonaldPos(), "storage");
    EXPECT_EQ(Manager().NewBertPos(), "scene");
    EXPECT_EQ(Manager().NewRonaldPos(), "scene");
    EXPECT_EQ(Manager().NewGarryPos(), "scene");
    EXPECT_EQ(Manager().EduardPos(), "main hall1");
    EXPECT_EQ(BobController::Instance->Pose(), switchedOff ? 0 : 1);
    EXPECT_EQ(AllAttacks(), 0u);
    EXPECT_FALSE(Night().IsGameOver());
    EXPECT_TRUE(ComputerShown());
    EXPECT_TRUE(OfficeShown().empty());
    EXPECT_EQ(Night().Hour(), 5);  // the endless clock went on
}

INSTANTIATE_TEST_SUITE_P(DifficultyZeroOrSwitchedOff, StillNightTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SwitchedOff" : "DifficultyZero"; });

// Night 1: Bert's only move comes 350 s in; New Bert starts 34 s in. Bob wins the night for the enemies long
// before, and the walks go on after the loss.
TEST_F(EnemyTest, NightOneTimings) {
    Parameters::CurrentNight = 1;
    Load();
    const double start = ht::Time::time;
    std::vector<double> bertMoves;
    double newBertFirst = -1;
    std::string bert = Manager().BertPos();
    while (ht::Time::time - start < 360) {
        Frames(1);
        if (Manager().BertPos() != bert) {
            bert = Manager().BertPos();
            bertMoves.push_back(ht::Time::time - start);
        }
        if (newBertFirst < 0 && Manager().NewBertPos() != "scene") newBertFirst = ht::Time::time - start;
    }
    ASSERT_EQ(bertMoves.size(), 1u);
    EXPECT_NEAR(bertMoves[0], 350, 1.5 / kFps);
    EXPECT_NEAR(newBertFirst, 34, 1.5 / kFps);
    EXPECT_EQ(Manager().NewGarryPos(), "scene");
    EXPECT_EQ(Attacks("Bob"), 1u);
    EXPECT_EQ(gameOvers, 1);
}

// Once the night is over the enemies go on: an attack still shows and is reported, but ends nothing again.
TEST_F(EnemyTest, AnAttackAfterVictoryIsNeitherSeenNorEndsAnything) {
    CustomNight({"Bob"}, 0.31f);  // four steps of 92.6 to 111 s: after 6 AM
    CustonMightmareSettings::EndlessNightmare(false);
    Load();
    ASSERT_TRUE(RunUntil([&] { return Night().IsGameOver(); }, 361));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(Attacks("Bob"), 0u);
    EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight"), 10);  // the victory
    ASSERT_TRUE(RunUntil([&] { return Attacks("Bob") > 0; }, 100));
    EXPECT_FALSE(Office("bob attack")) << "no jumpscare behind the win screen";
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(EnemyTest, LaterAttacksOfALostNightComeUnseen) {
    CustomNight({"New Ronald", "Ronald"}, 20);
    Load();
    ASSERT_TRUE(RunUntil([&] { return Attacks("Ronald") + Attacks("New Ronald") == 1; }, 600));
    EXPECT_EQ(gameOvers, 1);
    const bool ronaldFirst = Attacks("Ronald") == 1;
    ASSERT_TRUE(RunUntil([&] { return Attacks("Ronald") > 0 && Attacks("New Ronald") > 0; }, 600));
    // Only the attack that ended the night shows its jumpscare.
    EXPECT_EQ(Office("ronald attack"), ronaldFirst);
    EXPECT_EQ(Office("new ronald attack"), !ronaldFirst);
    EXPECT_EQ(gameOvers, 1);
    // New Ronald goes round again and again.
    const size_t before = Attacks("New Ronald");
    ASSERT_TRUE(RunUntil([&] { return Attacks("New Ronald") > before; }, 600));
    EXPECT_EQ(gameOvers, 1);
}

}  // namespace
}  // namespace hollowtide::test
