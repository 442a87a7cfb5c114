#include "enemies/EnemyFixture.h"

namespace hollowtide::test {
namespace {

// ---- Bert: the mask from his arrival in the office until he leaves it.

class BertTest : public EnemyTest {
protected:
    /// Bert alone, started next to the office so that he soon gets in: moves from "left door" go to the office
    /// or the corridor.
    void StartNearTheOffice() {
        CustomNight({"Bert"}, 20);
        Load();
        Manager().BertPos("left door");
    }
    bool InOffice() const { return Manager().BertPos() == "office"; }
};

TEST_F(BertTest, EnteringTheOfficeUnmaskedAttacksAtOnce) {
    StartNearTheOffice();
    ASSERT_TRUE(RunUntil([&] { return InOffice(); }, 300));
    Frames(1);  // his attack may look in the frame after he entered
    EXPECT_EQ(Attacks("Bert"), 1u);
    EXPECT_TRUE(Office("bert attack"));
    EXPECT_FALSE(Office("bert office"));
    EXPECT_TRUE(Night().IsGameOver());
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(BertTest, TheMaskKeptOnSeesHimInAndOut) {
    StartNearTheOffice();
    ASSERT_TRUE(Night().WearMask());
    ASSERT_TRUE(RunUntil([&] { return InOffice(); }, 300));
    const double entered = ht::Time::time;
    EXPECT_TRUE(Office("bert office"));
    ASSERT_TRUE(RunUntil([&] { return !InOffice(); }, 10));
    // He gives the player his time in the office, then goes out to the hall or the corridor.
    EXPECT_NEAR(ht::Time::time - entered, Night().bertUpdator->WaitBeforeAttack, 1.5 / kFps);
    EXPECT_TRUE(Manager().BertPos() == "main hall1" || Manager().BertPos() == "coridor") << Manager().BertPos();
    // Off again once he is gone: nothing.
    ASSERT_TRUE(Night().WearMask());
    Frames(5);
    EXPECT_EQ(Attacks("Bert"), 0u);
    EXPECT_FALSE(Office("bert attack"));
    EXPECT_FALSE(Night().IsGameOver());
}

TEST_F(BertTest, TakingTheMaskOffWhileHeIsInTheOfficeAttacksAtOnce) {
    StartNearTheOffice();
    ASSERT_TRUE(Night().WearMask());
    ASSERT_TRUE(RunUntil([&] { return InOffice(); }, 300));
    Seconds(1);
    EXPECT_EQ(Attacks("Bert"), 0u);
    ASSERT_TRUE(Night().WearMask());  // off
    Frames(1);
    EXPECT_EQ(Attacks("Bert"), 1u);
    EXPECT_TRUE(Office("bert attack"));
    EXPECT_TRUE(InOffice());
}

// Bert waits at a door in view of the office before he can get in.
TEST_F(BertTest, HeWaitsAtADoorBeforeGoingOn) {
    StartNearTheOffice();
    Manager().BertPos("coridor");
    ASSERT_TRUE(RunUntil([&] { return Manager().BertPos() == "left door"; }, 300));
    const double arrived = ht::Time::time;
    EXPECT_TRUE(Office("bert left door"));
    ASSERT_TRUE(RunUntil([&] { return Manager().BertPos() != "left door"; }, 10));
    EXPECT_NEAR(ht::Time::time - arrived, Night().bertUpdator->WaitBeforeAttack, 1.5 / kFps);
    EXPECT_FALSE(Office("bert left door"));
}

// ---- New Bert and New Ronald: one look at the mask when the wait in the attack room ends.

struct OneLookEnemy {
    const char* name;
    const char* attackRoom;
    const char* attackFigure;
    const char* startRoom;  // close to the attack room
};
const OneLookEnemy kNewBert{"New Bert", "left door", "new bert attack", "coridor"};
const OneLookEnemy kNewRonald{"New Ronald", "vent", "new ronald attack", "generator"};

struct LookCase {
    const OneLookEnemy* enemy;
    double maskOnAt;   // seconds after his arrival, < 0: worn before he came
    double maskOffAt;  // seconds after his arrival, < 0: never taken off
    bool attacks;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.enemy->name << " mask on at " << c.maskOnAt << ", off at " << c.maskOffAt;
}

class OneLookTest : public EnemyTest, public ::testing::WithParamInterface<LookCase> {
protected:
    const std::string& Position(const OneLookEnemy& e) const {
        return std::string(e.name) == "New Bert" ? Manager().NewBertPos() : Manager().NewRonaldPos();
    }
};

TEST_P(OneLookTest, OnlyTheMaskAtTheEndOfHisWaitCounts) {
    const LookCase& c = GetParam();
    const OneLookEnemy& e = *c.enemy;
    CustomNight({e.name}, 5);
    Load();
    if (std::string(e.name) == "New Bert") {
        Night().newBertUpdator->WaitBeforeAttack = 8;
        Manager().NewBertPos(e.startRoom);
    } else {
        Night().newRonaldUpdator->WaitBeforeAttack = 8;
        Manager().NewRonaldPos(e.startRoom);
    }
    if (c.maskOnAt < 0) {
        ASSERT_TRUE(Night().WearMask());
    }
    ASSERT_TRUE(RunUntil([&] { return Position(e) == e.attackRoom; }, 600));
    const double arrived = ht::Time::time;
    auto at = [&](double s) { return RunUntil([&] { return ht::Time::time - arrived >= s - 1e-6; }, s + 1); };
    if (c.maskOnAt >= 0) {
        ASSERT_TRUE(at(c.maskOnAt));
        ASSERT_TRUE(Night().WearMask());
    }
    if (c.maskOffAt >= 0) {
        ASSERT_TRUE(at(c.maskOffAt));
        ASSERT_TRUE(Night().WearMask());
    }
    ASSERT_TRUE(at(8 - 2.0 / kFps));
    EXPECT_EQ(Attacks(e.name), 0u) << "before the end of his wait";
    ASSERT_TRUE(at(8 + 2.0 / kFps));
    EXPECT_EQ(Attacks(e.name), c.attacks ? 1u : 0u);
    EXPECT_EQ(Office(e.attackFigure), c.attacks);
    EXPECT_EQ(Night().IsGameOver(), c.attacks);
    // Landed or not, he goes on with his next move.
    ASSERT_TRUE(RunUntil([&] { return Position(e) != e.attackRoom; }, 1));
    if (std::string(e.name) == "New Ronald") EXPECT_EQ(Position(e), "main hall1");
    else EXPECT_TRUE(Position(e) == "coridor" || Position(e) == "toilet2") << Position(e);
    EXPECT_FALSE(Office(std::string(e.name) == "New Bert" ? "new bert left door" : "new ronald vent"));
}

INSTANTIATE_TEST_SUITE_P(NewBertAndNewRonald, OneLookTest,
                         ::testing::Values(LookCase{&kNewBert, 7, -1, false}, LookCase{&kNewBert, -1, 7.9, true},
                                           LookCase{&kNewBert, -1, -1, false}, LookCase{&kNewBert, 3, 5, true},
                                           LookCase{&kNewRonald, 7, -1, false}, LookCase{&kNewRonald, -1, 7.9, true},
                                           LookCase{&kNewRonald, -1, -1, false},
                                           LookCase{&kNewRonald, 7.9, -1, false}));

// ---- Ronald: light on the left door drives him off, once per lighting; the mask does nothing to him.

class RonaldTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        CustomNight({"Ronald"}, 5);
        // The Hard Custom Nightmare's flashlight runs out before Ronald first reaches the door.
        CustonMightmareSettings::CustomDifficulty(Parameters::DifficultyLevel::Hard);
    }
    bool AtDoor() const { return Manager().RonaldPos() == "left door"; }
    size_t Escapes() const { return Sounds(kEscapeSound); }
};

TEST_F(RonaldTest, LightingTheLeftDoorMakesHimEscapeOnce) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 200));
    EXPECT_TRUE(Office("ronald left door"));
    Seconds(3);
    ASSERT_TRUE(Light("left door"));
    Frames(1);
    EXPECT_EQ(Escapes(), 1u);
    EXPECT_EQ(Manager().RonaldPos(), "coridor");  // the same frame
    EXPECT_FALSE(Night().ronaldUpdator->ronaldInOffice);
    // Held on: no second escape; his figure goes when the escape has played; no attack when his wait would end.
    Seconds(kEscapeLength - 0.2);
    EXPECT_TRUE(Office("ronald left door"));
    Seconds(0.3);
    EXPECT_FALSE(Office("ronald left door"));
    Seconds(5);
    EXPECT_EQ(Escapes(), 1u);
    EXPECT_EQ(Attacks("Ronald"), 0u);
    EXPECT_FALSE(Office("ronald attack"));
    EXPECT_FALSE(Night().IsGameOver());
}

// The light stops the pending attack for good: back at the door sooner than that attack's wait, he attacks only
// when the wait of his new visit runs out.
TEST_F(RonaldTest, TheAttackOfAnEarlierVisitNeverLands) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 200));
    RonaldUpdator& ronald = *Night().ronaldUpdator;
    ronald.MinRate = ronald.MaxRate = 1;  // a quick walk back from the corridor
    Frames(6);
    ASSERT_TRUE(Light("left door"));
    Frames(1);
    Dark();
    ASSERT_EQ(Manager().RonaldPos(), "coridor");
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 2));
    const double back = ht::Time::time;
    ASSERT_TRUE(RunUntil([&] { return Attacks("Ronald") > 0; }, 10));
    EXPECT_NEAR(ht::Time::time - back, ronald.WaitBeforeAttack, 1.5 / kFps);
    EXPECT_EQ(Attacks("Ronald"), 1u);
}

TEST_F(RonaldTest, ALightAlreadyOnWhenHeArrivesDrivesHimOffInTheNextFrame) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return Manager().RonaldPos() == "coridor"; }, 100));
    Seconds(20);  // the flashlight's 40 s must outlast the rest of his walk
    ASSERT_TRUE(Light("left door"));
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 100));
    EXPECT_EQ(Escapes(), 0u);
    Frames(1);
    EXPECT_EQ(Escapes(), 1u);
    EXPECT_EQ(Manager().RonaldPos(), "coridor");
    Seconds(8);
    EXPECT_EQ(Attacks("Ronald"), 0u);
}

struct RonaldAttackCase {
    const char* name;
    std::function<void(RonaldTest&)> whileAtDoor;
};

class RonaldAttackTest : public RonaldTest, public ::testing::WithParamInterface<RonaldAttackCase> {};

// What does not drive him off: he attacks when his wait at the door runs out.
TEST_P(RonaldAttackTest, HeAttacksWhenHisWaitRunsOut) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 200));
    const double arrived = ht::Time::time;
    GetParam().whileAtDoor(*this);
    ASSERT_TRUE(RunUntil([&] { return Attacks("Ronald") > 0; }, 10));
    EXPECT_NEAR(ht::Time::time - arrived, Night().ronaldUpdator->WaitBeforeAttack, 1.5 / kFps);
    EXPECT_TRUE(Office("ronald attack"));
    EXPECT_EQ(Escapes(), 0u);
    EXPECT_TRUE(Night().IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(
    NotTheLeftDoorLight, RonaldAttackTest,
    ::testing::Values(RonaldAttackCase{"RightDoorLit",
                                       [](RonaldTest& t) {
                                           t.Seconds(1);
                                           ASSERT_TRUE(t.Light("right door"));
                                       }},
                      RonaldAttackCase{"MaskWorn",
                                       [](RonaldTest& t) {
                                           t.Seconds(1);
                                           ASSERT_TRUE(t.Night().WearMask());
                                       }},
                      RonaldAttackCase{"Nothing", [](RonaldTest&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RonaldTest, AFlashlightThatRanOutBeforeHeCameDoesNotDriveHimOff) {
    Load();
    ASSERT_TRUE(Light("left door"));  // held on from the start, and never let go
    ASSERT_TRUE(RunUntil([&] { return AtDoor(); }, 200));
    EXPECT_TRUE(Night().flashlight()->ChargeIsOver());
    ASSERT_TRUE(RunUntil([&] { return Attacks("Ronald") > 0; }, 10));
    EXPECT_EQ(Escapes(), 0u);
}

// ---- Eduard: the generator, unless its camera is lit in time.

class EduardTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        CustomNight({"Eduard"}, 5);
        Load();
    }
    bool AtGenerator() const { return Manager().EduardPos() == "generator"; }
};

TEST_F(EduardTest, TheGeneratorLitInTimeSavesTheComputer) {
    ASSERT_TRUE(RunUntil([&] { return AtGenerator(); }, 600));
    EXPECT_TRUE(Night().eduardUpdator->eduardInGenerator);
    Seconds(2);
    Night().OnGeneratorLight();
    Frames(1);
    EXPECT_FALSE(AtGenerator());
    EXPECT_TRUE(Manager().EduardPos() == "main hall1" || Manager().EduardPos() == "toilet2");
    EXPECT_EQ(Attacks("Eduard"), 0u);
    // The attack is still reported when his wait runs out, without damage.
    Seconds(Night().eduardUpdator->WaitBeforeAttack - 2);
    EXPECT_EQ(Attacks("Eduard"), 1u);
    EXPECT_TRUE(ComputerShown());
    EXPECT_FALSE(Night().IsGameOver());
}

TEST_F(EduardTest, UnlitHeDamagesTheGeneratorAndStaysUntilLit) {
    ASSERT_TRUE(RunUntil([&] { return AtGenerator(); }, 600));
    const double arrived = ht::Time::time;
    Night().openCameraMenu();
    ASSERT_TRUE(Night().IsCameraMenuOpen());
    ASSERT_TRUE(RunUntil([&] { return !ComputerShown(); }, 10));
    EXPECT_NEAR(ht::Time::time - arrived, Night().eduardUpdator->WaitBeforeAttack, 1.5 / kFps);
    EXPECT_FALSE(Night().IsCameraMenuOpen());
    EXPECT_EQ(Attacks("Eduard"), 1u);
    EXPECT_FALSE(Night().IsGameOver());  // the night goes on without the computer
    Seconds(200);
    EXPECT_TRUE(AtGenerator());
    EXPECT_EQ(Attacks("Eduard"), 1u);
    Night().OnGeneratorLight();
    Frames(1);
    EXPECT_FALSE(AtGenerator());
}

TEST_F(EduardTest, LightingTheGeneratorWhileHeIsElsewhereChangesNothing) {
    ASSERT_TRUE(RunUntil([&] { return Manager().EduardPos() == "coridor"; }, 100));
    Night().OnGeneratorLight();
    Frames(1);
    EXPECT_EQ(Manager().EduardPos(), "coridor");
    ASSERT_TRUE(RunUntil([&] { return AtGenerator(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return !ComputerShown(); }, 10));
}

// ---- New Garry: the light of the door he waits at.

struct GarryCase {
    const char* door;      // where he waits
    const char* ownZone;   // the zone that lights it
    const char* otherZone;
};

void PrintTo(const GarryCase& c, std::ostream* os) { *os << c.door; }

class NewGarryTest : public EnemyTest, public ::testing::WithParamInterface<GarryCase> {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        CustomNight({"New Garry"}, 5);
        Load();
    }
    const std::string& Pos() const { return Manager().NewGarryPos(); }
    bool AtADoor() const { return Pos() == "main hall2" || Pos() == "left door"; }
};

TEST_P(NewGarryTest, OnlyTheLightOfHisOwnDoorProvokesHimEveryFrame) {
    const GarryCase& c = GetParam();
    Manager().NewGarryPos(std::string(c.door) == "left door" ? "coridor" : "main hall1");
    while (true) {
        ASSERT_TRUE(RunUntil([&] { return AtADoor(); }, 600));
        if (Pos() == c.door) break;
        ASSERT_TRUE(RunUntil([&] { return !AtADoor(); }, 10));
    }
    const size_t quacks = Sounds(kQuack);
    EXPECT_GE(quacks, 1u);
    ASSERT_TRUE(Light(c.otherZone));
    Frames(30);
    EXPECT_EQ(Attacks("New Garry"), 0u);
    Dark();
    ASSERT_TRUE(Light(c.ownZone));
    Frames(1);
    EXPECT_EQ(Attacks("New Garry"), 1u);
    EXPECT_TRUE(Office("new garry attack"));
    // Every frame he is lit is one more attack; the night is lost once.
    Frames(9);
    EXPECT_EQ(Attacks("New Garry"), 10u);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(Sounds(kQuack), quacks);
}

INSTANTIATE_TEST_SUITE_P(BothDoors, NewGarryTest,
                         ::testing::Values(GarryCase{"main hall2", "right door", "left door"},
                                           GarryCase{"left door", "left door", "right door"}));

TEST_F(EnemyTest, NewGarryLitAtHisDoorOnArrivalAttacksNextFrameAndIsSafeOnceGone) {
    CustomNight({"New Garry"}, 5);
    Load();
    Manager().NewGarryPos("main hall1");
    ASSERT_TRUE(RunUntil([&] { return Manager().NewGarryPos() == "main hall1"; }, 1));
    // Let one stay at the door pass unlit, then light that door after he has gone.
    ASSERT_TRUE(RunUntil([&] { return Manager().NewGarryPos() == "main hall2"; }, 600));
    const double arrived = ht::Time::time;
    ASSERT_TRUE(RunUntil([&] { return Manager().NewGarryPos() != "main hall2"; }, 10));
    EXPECT_NEAR(ht::Time::time - arrived, Night().newGarryUpdator->WaitBeforeAttack, 1.5 / kFps);
    ASSERT_TRUE(Light("right door"));
    Frames(30);
    EXPECT_EQ(Attacks("New Garry"), 0u);
    Dark();
    // The light switched on shortly before he comes back from the hall, and held: the first frame after his
    // arrival is fatal. (He may go to the corridor instead; the flashlight is spared for another try.)
    bool arrivedLit = false;
    for (int attempt = 0; attempt < 12 && !arrivedLit; ++attempt) {
        ASSERT_TRUE(RunUntil([&] { return Manager().NewGarryPos() == "main hall1"; }, 300));
        const double inHall = ht::Time::time;
        ASSERT_TRUE(RunUntil([&] { return ht::Time::time - inHall >= Night().newGarryUpdator->MinRate - 0.5; }, 60));
        ASSERT_TRUE(Light("right door"));
        ASSERT_TRUE(RunUntil([&] { return Manager().NewGarryPos() != "main hall1"; }, 5));
        arrivedLit = Manager().NewGarryPos() == "main hall2";
        if (!arrivedLit) Dark();
    }
    ASSERT_TRUE(arrivedLit);
    EXPECT_EQ(Attacks("New Garry"), 0u);
    Frames(1);
    EXPECT_EQ(Attacks("New Garry"), 1u);
}

}  // namespace
}  // namespace hollowtide::test
