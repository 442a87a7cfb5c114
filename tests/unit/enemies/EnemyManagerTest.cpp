/*
 * Checks the enemy manager by itself, with a night loaded but nobody moving unless a test asks for
 * it. Tests put an enemy in a room through the position setter or walk him with the move methods,
 * then compare the returned room, the stored position, the office and camera figures and the sound
 * counts. Random walkers are checked by repeating moves many times against a table of
 * destinations; Ronald and New Ronald, whose routes are fixed, are checked step by step. The night
 * must be loaded before the manager is used, which the fixture's setup does.
 */
#include <map>
#include <set>

#include "enemies/EnemyFixture.h"

namespace hollowtide::test {
namespace {

// The manager on its own: no updater moves anybody unless the test does.
class ManagerTest : public EnemyTest {
protected:
    // The flag has to be cleared before Load(), because the load is what builds the night. Every
    // test body therefore starts with the night already loaded.
    void SetUp() override {
        EnemyTest::SetUp();
        withEnemies = false;
        Load();
    }
};

using Position = const std::string& (EnemyManager::*)() const;
using Setter = void (EnemyManager::*)(std::string);
using Move = std::string (EnemyManager::*)();

// Member pointers to one enemy's getter, setter and move, so that a single test body can drive
// whichever enemy its case names. The enemy's name serves only for messages.
struct Walker {
    const char* enemy;
    Position get;
    Setter set;
    Move move;
};

// BertPos is named twice because getter and setter are overloads: the type of the field being
// filled, Position or Setter, selects which one is meant.
const Walker kBert{"Bert", &EnemyManager::BertPos, &EnemyManager::BertPos, &EnemyManager::getBertNewPos};
const Walker kNewBert{"New Bert", &EnemyManager::NewBertPos, &EnemyManager::NewBertPos,
                      &EnemyManager::getNewBertNewPos};
// Ronald and New Ronald have no rows in the move table below. These two entries serve the test of
// rooms off the graph.
const Walker kRonald{"Ronald", &EnemyManager::RonaldPos, &EnemyManager::RonaldPos, &EnemyManager::getRonaldNewPos};
const Walker kNewRonald{"New Ronald", &EnemyManager::NewRonaldPos, &EnemyManager::NewRonaldPos,
                        &EnemyManager::getNewRonaldNewPos};
const Walker kEduard{"Eduard", &EnemyManager::EduardPos, &EnemyManager::EduardPos, &EnemyManager::getEduardNewPos};
const Walker kNewGarry{"New Garry", &EnemyManager::NewGarryPos, &EnemyManager::NewGarryPos,
                       &EnemyManager::getNewGarryNewPos};

// One row of the move table: the walker standing in `from` may go to the rooms in `to` and nowhere
// else. The pointer refers to a namespace constant, which outlives the cases.
struct MoveCase {
    const Walker* walker;
    const char* from;
    // Needs at least one room, since its size divides the number of moves in the test. Being a
    // set, it compares equal whatever order the rooms came up in.
    std::set<std::string> to;
};

// GoogleTest finds this by argument lookup and prints the row as, for example, "Bert from storage"
// instead of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.walker->enemy << " from " << c.from; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from the fixture.
class MoveTableTest : public ManagerTest, public ::testing::WithParamInterface<MoveCase> {};

// Over many seeded moves from one room every listed destination comes up and nothing else does.
TEST_P(MoveTableTest, DestinationsAreExactlyThoseOfTheTable) {
    const MoveCase& c = GetParam();
    EnemyManager& m = Manager();
    std::map<std::string, int> seen;
    // The setter puts him back in `from` on every pass, so these are 400 separate picks from one
    // room and not a walk of 400 steps.
    for (int i = 0; i < 400; ++i) {
        (m.*(c.walker->set))(c.from);
        const std::string to = (m.*(c.walker->move))();
        EXPECT_EQ(to, (m.*(c.walker->get))()) << "the move returns the new position";
        // The keys give the rooms reached, the counts their shares. With four destinations an even
        // pick gives about 100 each, and each must exceed 400 / 4 / 2 = 50; with three the bound
        // is 133 / 2 = 66, rounded down.
        ++seen[to];
    }
    std::set<std::string> rooms;
    for (const auto& [room, count] : seen) rooms.insert(room);
    EXPECT_EQ(rooms, c.to);
    // Equally likely: each of up to four destinations comes up far more often than a skewed pick would allow.
    for (const auto& [room, count] : seen) EXPECT_GT(count, 400 / static_cast<int>(c.to.size()) / 2) << room;
}

// The graph is directed, so a row does not imply its reverse: Bert goes from office to coridor,
// but from coridor he cannot go straight to office.
INSTANTIATE_TEST_SUITE_P(
    AllEnemies, MoveTableTest,
    ::testing::Values(MoveCase{&kBert, "storage", {"coridor", "left door"}},
                      MoveCase{&kBert, "outdoor", {"main hall1", "main hall2"}},
                      MoveCase{&kBert, "main hall1", {"coridor", "main hall2", "outdoor"}},
                      MoveCase{&kBert, "main hall2", {"main hall1", "office"}},
                      MoveCase{&kBert, "coridor", {"main hall1", "kichen", "left door"}},
                      MoveCase{&kBert, "kichen", {"coridor"}},
                      MoveCase{&kBert, "left door", {"coridor", "office"}},
                      MoveCase{&kBert, "office", {"main hall1", "coridor"}},
                      MoveCase{&kNewBert, "scene", {"main hall1"}},
                      MoveCase{&kNewBert, "main hall1", {"coridor"}},
                      MoveCase{&kNewBert, "coridor", {"main hall1", "kichen", "left door", "toilet2"}},
                      MoveCase{&kNewBert, "kichen", {"coridor"}},
                      MoveCase{&kNewBert, "toilet2", {"coridor"}},
                      MoveCase{&kNewBert, "left door", {"coridor", "toilet2"}},
                      MoveCase{&kEduard, "main hall1", {"coridor"}},
                      MoveCase{&kEduard, "coridor", {"toilet2", "generator"}},
                      MoveCase{&kEduard, "toilet2", {"coridor"}},
                      MoveCase{&kEduard, "generator", {"main hall1", "toilet2"}},
                      MoveCase{&kNewGarry, "scene", {"main hall1"}},
                      MoveCase{&kNewGarry, "main hall1", {"main hall2", "coridor"}},
                      MoveCase{&kNewGarry, "main hall2", {"main hall1"}},
                      MoveCase{&kNewGarry, "coridor", {"toilet1", "main hall1", "left door"}},
                      MoveCase{&kNewGarry, "toilet1", {"coridor"}},
                      MoveCase{&kNewGarry, "left door", {"toilet1", "main hall1", "coridor"}}));

// Room names are matched exactly: "Office" with a capital is not Bert's "office", so he stays put
// there too.
TEST_F(ManagerTest, ARoomOffAnEnemysGraphKeepsHimThereAndTouchesNoFigure) {
    struct Case {
        const Walker* walker;
        const char* room;
    };
    // Rooms next to the graph: on another enemy's graph, or a zone name.
    const Case cases[] = {{&kBert, "toilet1"},     {&kBert, "right door"},  {&kNewBert, "office"},
                          {&kRonald, "main hall1"}, {&kNewRonald, "coridor"}, {&kEduard, "left door"},
                          {&kNewGarry, "storage"},   {&kBert, "Office"}};
    // Two figures are lit beforehand, so that a move which wrongly hides a figure is noticed as
    // well as one which wrongly shows one.
    Manager().OfficeEnemies->Find("bert office")->SetActive(true);
    Manager().OfficeEnemies->Find("ronald left door")->SetActive(true);
    const auto figures = OfficeShown();
    for (const Case& c : cases) {
        (Manager().*(c.walker->set))(c.room);
        EXPECT_EQ((Manager().*(c.walker->move))(), c.room) << c.walker->enemy;
        EXPECT_EQ((Manager().*(c.walker->get))(), c.room) << c.walker->enemy;
        EXPECT_EQ(OfficeShown(), figures) << c.walker->enemy << " from " << c.room;
    }
    EXPECT_EQ(Sounds(kQuack), 0u);
}

TEST_F(ManagerTest, RonaldWalksBackAndForthBetweenTheCorridorAndTheLeftDoor) {
    // The starting room goes in first, so six moves give seven entries.
    std::vector<std::string> route{Manager().RonaldPos()};
    for (int i = 0; i < 6; ++i) route.push_back(Manager().getRonaldNewPos());
    EXPECT_EQ(route, (std::vector<std::string>{"storage", "coridor", "left door", "coridor", "left door", "coridor",
                                               "left door"}));
    // Arriving shows him at the door; leaving does not hide him (his escape does).
    EXPECT_TRUE(Office("ronald left door"));
}

TEST_F(ManagerTest, NewRonaldLoopsEightRoomsAfterHisFirstStep) {
    const std::vector<std::string> loop{"main hall1", "vent2",     "kichen", "vent3",
                                        "storage",    "vent1",     "generator", "vent"};
    EXPECT_EQ(Manager().NewRonaldPos(), "scene");
    // The second lap proves that "vent" leads back to "main hall1" and that "scene" is never
    // entered again.
    for (int lap = 0; lap < 2; ++lap) {
        for (const auto& room : loop) {
            EXPECT_EQ(Manager().getNewRonaldNewPos(), room) << "lap " << lap;
            // Only "vent" itself has the figure, not vent1 to vent3. The first room of the second
            // lap also shows that leaving hides it.
            EXPECT_EQ(Office("new ronald vent"), room == "vent") << room;
        }
    }
}

TEST_F(ManagerTest, BertsOfficeFiguresFollowHim) {
    Manager().BertPos("main hall1");
    // Walk him through every room until each of his three office rooms was seen; at every step exactly the figure
    // of the room he is in shows.
    std::set<std::string> visited;
    for (int i = 0; i < 300; ++i) {
        const std::string room = Manager().getBertNewPos();
        visited.insert(room);
        std::vector<std::string> expected;
        // The figure's name is the room's name with "bert " in front. In his other rooms the list
        // stays empty, so no figure may linger from the step before.
        if (room == "left door" || room == "main hall2" || room == "office") expected.push_back("bert " + room);
        EXPECT_EQ(OfficeShown(), expected) << "at " << room;
    }
    // Without this the loop could pass without ever having tested one of the three figures.
    EXPECT_TRUE(visited.count("office") && visited.count("main hall2") && visited.count("left door"));
}

TEST_F(ManagerTest, BertFromMainHall2IntoTheOfficeAndOut) {
    Manager().BertPos("main hall1");
    while (Manager().BertPos() != "main hall2") Manager().getBertNewPos();
    EXPECT_EQ(OfficeShown(), std::vector<std::string>{"bert main hall2"});
    while (true) {
        // From main hall2 he may go to main hall1 instead, so each try begins afresh: the setter
        // restores his place and the figure is lit by hand, ready to be hidden by the move.
        Manager().BertPos("main hall2");
        Manager().OfficeEnemies->Find("bert main hall2")->SetActive(true);
        if (Manager().getBertNewPos() == "office") break;
    }
    EXPECT_EQ(OfficeShown(), std::vector<std::string>{"bert office"});
    while (true) {
        // The same for leaving the office, where the other way out is main hall1. The wanted move
        // must hide the figure and show no new one.
        Manager().BertPos("office");
        Manager().OfficeEnemies->Find("bert office")->SetActive(true);
        if (Manager().getBertNewPos() == "coridor") break;
    }
    EXPECT_TRUE(OfficeShown().empty());
}

TEST_F(ManagerTest, NewBertsDoorFigureShowsOnlyWhileHeIsThere) {
    Manager().NewBertPos("coridor");
    int arrivals = 0;
    for (int i = 0; i < 100; ++i) {
        const std::string room = Manager().getNewBertNewPos();
        arrivals += room == "left door";
        EXPECT_EQ(Office("new bert left door"), room == "left door") << room;
    }
    // Makes sure the door case really occurred in the 100 moves.
    EXPECT_GT(arrivals, 0);
}

TEST_F(ManagerTest, JumpscaresShowTheirAttackFigure) {
    struct Case {
        void (EnemyManager::*run)();
        const char* figure;
    };
    const Case cases[] = {{&EnemyManager::RunBertJumpscares, "bert attack"},
                          {&EnemyManager::RunNewBertJumpscares, "new bert attack"},
                          {&EnemyManager::RunRonaldJumpscares, "ronald attack"},
                          {&EnemyManager::RunNewRonaldJumpscares, "new ronald attack"},
                          {&EnemyManager::RunNewGarryJumpscares, "new garry attack"},
                          {&EnemyManager::RunBobJumpscares, "bob attack"}};
    // The jumpscares run one after another in the same night and none hides an earlier one, so the
    // expected list grows by one figure per case.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        (Manager().*(c.run))();
        expected.push_back(c.figure);
        std::vector<std::string> shown = OfficeShown();
        // Both lists are sorted because the order of the figures in the office need not be the
        // order in which the attacks ran.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(shown, sorted);
    }
}

TEST_F(ManagerTest, BertsJumpscareInTheOfficeLeavesOnlyHisAttackFigure) {
    // Lit by hand, since no move brought him here. The jumpscare must take this figure away as
    // well as show the attack.
    Manager().OfficeEnemies->Find("bert office")->SetActive(true);
    Manager().RunBertJumpscares();
    EXPECT_EQ(OfficeShown(), std::vector<std::string>{"bert attack"});
}

TEST_F(ManagerTest, AFreshManagerShowsTheStorageRoomWithBertAndRonald) {
    EXPECT_EQ(Manager().BertPos(), "storage");
    EXPECT_EQ(Manager().RonaldPos(), "storage");
    EXPECT_EQ(Manager().NewBertPos(), "scene");
    EXPECT_EQ(Manager().NewRonaldPos(), "scene");
    EXPECT_EQ(Manager().NewGarryPos(), "scene");
    EXPECT_EQ(Manager().EduardPos(), "main hall1");
    EXPECT_EQ(Manager().FoolPos(), "outdoor");
    Manager().ShowEnemies("storage");
    // Vectors compare in order, so Bert's figure has to be listed before Ronald's.
    EXPECT_EQ(CameraShown(), (std::vector<std::string>{"bert storage", "ronald storage"}));
}

TEST_F(ManagerTest, ShowEnemiesShowsExactlyWhoStandsInTheWatchedRoom) {
    Manager().BertPos("coridor");
    Manager().NewBertPos("coridor");
    Manager().EduardPos("coridor");
    Manager().NewGarryPos("toilet1");
    Manager().NewRonaldPos("vent2");
    Manager().RonaldPos("left door");  // no camera there
    // Three of the enemies placed above stand here; the other three are elsewhere and must stay
    // off the picture.
    Manager().ShowEnemies("coridor");
    EXPECT_EQ(CameraShown(), (std::vector<std::string>{"bert coridor", "new bert coridor", "eduard coridor"}));
    // The next room hides what the last one showed.
    Manager().ShowEnemies("toilet1");
    EXPECT_EQ(CameraShown(), std::vector<std::string>{"new garry toilet1"});
    Manager().ShowEnemies("vent2");
    EXPECT_EQ(CameraShown(), std::vector<std::string>{"new ronald vent2"});
    // Nobody is in this room, so the call only has to clear the figure left from vent2.
    Manager().ShowEnemies("kichen");
    EXPECT_TRUE(CameraShown().empty());
    // The fool is always outside, whoever joins him.
    Manager().ShowEnemies("outdoor");
    EXPECT_EQ(CameraShown(), std::vector<std::string>{"fool outdoor"});
    Manager().BertPos("outdoor");
    Manager().ShowEnemies("outdoor");
    EXPECT_EQ(CameraShown(), (std::vector<std::string>{"bert outdoor", "fool outdoor"}));
}

TEST_F(ManagerTest, ShowEnemiesLeavesTheOfficeFiguresAlone) {
    // He is walked to the door and not just set there, because arriving by a move is what shows
    // his door figure.
    Manager().BertPos("main hall1");
    while (Manager().BertPos() != "left door") Manager().getBertNewPos();
    Manager().ShowEnemies("storage");
    EXPECT_TRUE(Office("bert left door"));
}

TEST_F(ManagerTest, NewGarryQuacksOnArrivingAtEitherDoorOnly) {
    EnemyManager& m = Manager();
    size_t atDoors = 0;
    m.NewGarryPos("scene");
    for (int i = 0; i < 200; ++i) {
        const std::string room = m.getNewGarryNewPos();
        // Both rooms count as doors here. The running total checks each move both ways: an arrival
        // adds exactly one quack, any other room adds none.
        atDoors += room == "main hall2" || room == "left door";
        EXPECT_EQ(Sounds(kQuack), atDoors) << "after a move into " << room;
    }
    // Keeps the test from passing on a walk that hardly ever reached a door.
    EXPECT_GT(atDoors, 10u);
}

TEST_F(ManagerTest, RonaldsEscapePlaysOnceAndHidesHisFigureWhenItsClipEnds) {
    // From coridor Ronald has a single way to go, so one move surely brings him to the left door.
    Manager().RonaldPos("coridor");
    Manager().getRonaldNewPos();
    ASSERT_TRUE(Office("ronald left door"));
    auto* escape = Manager().OfficeEnemies->Find("ronald left door")->GetComponent<ht::Animation>();
    // The clip and the sound are checked before any time passes, so the routine must start both at
    // once.
    Night().StartRoutine(Manager().RonaldEscape());
    EXPECT_TRUE(escape->isPlaying());
    EXPECT_EQ(Sounds(kEscapeSound), 1u);
    // Stops 0.1 s short of the clip's end, when the figure must still show; the next 0.15 s lead
    // 0.05 s past it, when it must be gone.
    Seconds(kEscapeLength - 0.1);
    EXPECT_TRUE(Office("ronald left door"));
    Seconds(0.15);
    EXPECT_FALSE(Office("ronald left door"));
    EXPECT_EQ(Sounds(kEscapeSound), 1u);
}

}  // namespace
}  // namespace hollowtide::test
