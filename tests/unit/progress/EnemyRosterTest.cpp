/*
 * Checks the roster's walks as graphs, without running a night: a route goes from one room to its
 * possible destinations. The tests make sure that a walk has no dead ends, that it stays where a
 * camera or the office can see the enemy, and that the camera rooms worked out from the routes
 * match lists written by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "progress/EnemyRoster.h"

namespace hollowtide::test {
namespace {

// Copies into std::string so that rooms compare by their text; two const char* would compare by
// address.
std::vector<std::string> Strings(const std::vector<const char*>& rooms) { return {rooms.begin(), rooms.end()}; }

// The camera figures each enemy needs, worked out by hand from the walks: every camera room he can stand in.
TEST(EnemyRosterTest, EachEnemyHasAFigureInEveryCameraRoomHisWalkReaches) {
    struct Case {
        EnemyId id;
        std::vector<std::string> rooms;
    };
    // Rooms without a camera are left out: Ronald can also stand at "left door", yet his list has
    // only two rooms.
    const Case cases[] = {
        {EnemyId::Bert, {"storage", "kichen", "main hall1", "main hall2", "coridor", "outdoor"}},
        {EnemyId::Ronald, {"storage", "coridor"}},
        {EnemyId::NewRonald, {"scene", "storage", "kichen", "main hall1", "vent1", "vent2", "vent3", "generator"}},
        {EnemyId::NewBert, {"scene", "kichen", "main hall1", "coridor", "toilet2"}},
        {EnemyId::NewGarry, {"scene", "main hall1", "main hall2", "coridor", "toilet1"}},
        {EnemyId::Eduard, {"main hall1", "coridor", "toilet2", "generator"}},
        {EnemyId::Bob, {}},
    };
    // Vectors compare element by element, so the order of the rooms counts too.
    for (const Case& c : cases) EXPECT_EQ(Strings(CameraRoomsOf(Enemy(c.id))), c.rooms) << Enemy(c.id).name;
}

// A walk never leads where neither a camera nor the office sees him, and never to a room he could not leave.
TEST(EnemyRosterTest, EveryRouteLeadsToARoomOnTheSameGraph) {
    const std::set<std::string> cameras(std::begin(kCameraRooms), std::end(kCameraRooms));
    const std::set<std::string> office{"left door", "office", "vent"};
    for (const EnemyEntry& enemy : kEnemyRoster) {
        // The rooms he can leave. A second route from the same room makes insert return false, so
        // all destinations of a room must sit in one route.
        std::set<std::string> from;
        for (const EnemyRoute& route : enemy.routes)
            EXPECT_TRUE(from.insert(std::string(route.from)).second) << enemy.name << " " << route.from << " twice";
        // Without routes the set is empty and the start room check below would fail.
        if (enemy.routes.empty()) continue;
        EXPECT_TRUE(from.count(enemy.startRoom)) << enemy.name << " starts off his graph";
        for (const EnemyRoute& route : enemy.routes)
            for (const char* to : route.Destinations()) {
                // A destination must be the start of another route, or he would arrive there and
                // have no next move.
                EXPECT_TRUE(from.count(to)) << enemy.name << " is stuck in " << to;
                EXPECT_TRUE(cameras.count(to) || office.count(to)) << enemy.name << " walks out of sight to " << to;
            }
    }
}

TEST(EnemyRosterTest, CanStandInHisStartRoomAndNowhereOffHisGraph) {
    EXPECT_TRUE(CanStandIn(Enemy(EnemyId::Eduard), "main hall1"));
    EXPECT_TRUE(CanStandIn(Enemy(EnemyId::Ronald), "left door"));
    EXPECT_FALSE(CanStandIn(Enemy(EnemyId::Ronald), "kichen"));
    EXPECT_FALSE(CanStandIn(Enemy(EnemyId::Bob), "storage"));
}

}  // namespace
}  // namespace hollowtide::test
