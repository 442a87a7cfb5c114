// The seven enemies in one place: the names the Custom Nightmare and the analytics know them by, the stem of their
// settings keys, their figures' names and pictures, where each starts the night and the rooms each may walk to.
// The enemy manager, the night's cast, the Custom Nightmare settings and the tests all read it; nothing else spells
// an enemy out. It sits with the progress because the settings read their keys from it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace hollowtide {

/// One room and where an enemy may go from it; a room missing from an enemy's table is not on his graph.
struct EnemyRoute {
    std::string_view from;
    std::array<const char*, 4> to;
    int count;
    std::span<const char* const> Destinations() const { return {to.data(), static_cast<size_t>(count)}; }
};

struct EnemyEntry {
    const char* name;       // "New Bert": as the analytics and the Custom Nightmare screen name him
    const char* key;        // "NewBert": his settings are "NewBertDifficult" and "NewBertActive"
    const char* prefix;     // "new bert ": his figures are this and the room ("new bert coridor"), or "attack"
    const char* picture;    // "newBert": under Images/charapters/
    float slot;             // where he stands across a camera picture, so that a crowded room shows everyone
    const char* startRoom;  // where the night finds him
    std::span<const EnemyRoute> routes;          // empty for Bob, who never leaves his wall
    std::span<const char* const> officeFigures;  // his figures in the office, the jumpscare among them
};

namespace roster {

inline constexpr EnemyRoute kBertRoutes[] = {
    {"storage", {"coridor", "left door"}, 2},
    {"outdoor", {"main hall1", "main hall2"}, 2},
    {"main hall1", {"coridor", "main hall2", "outdoor"}, 3},
    {"main hall2", {"main hall1", "office"}, 2},
    {"coridor", {"main hall1", "kichen", "left door"}, 3},
    {"kichen", {"coridor"}, 1},
    {"left door", {"coridor", "office"}, 2},
    {"office", {"main hall1", "coridor"}, 2},
};

inline constexpr EnemyRoute kNewBertRoutes[] = {
    {"scene", {"main hall1"}, 1},
    {"main hall1", {"coridor"}, 1},
    {"coridor", {"main hall1", "kichen", "left door", "toilet2"}, 4},
    {"kichen", {"coridor"}, 1},
    {"toilet2", {"coridor"}, 1},
    {"left door", {"coridor", "toilet2"}, 2},
};

inline constexpr EnemyRoute kRonaldRoutes[] = {
    {"storage", {"coridor"}, 1},
    {"coridor", {"left door"}, 1},
    {"left door", {"coridor"}, 1},
};

// After the first step a loop of eight rooms.
inline constexpr EnemyRoute kNewRonaldRoutes[] = {
    {"scene", {"main hall1"}, 1},    {"main hall1", {"vent2"}, 1}, {"vent2", {"kichen"}, 1},
    {"kichen", {"vent3"}, 1},        {"vent3", {"storage"}, 1},    {"storage", {"vent1"}, 1},
    {"vent1", {"generator"}, 1},     {"generator", {"vent"}, 1},   {"vent", {"main hall1"}, 1},
};

inline constexpr EnemyRoute kEduardRoutes[] = {
    {"main hall1", {"coridor"}, 1},
    {"coridor", {"toilet2", "generator"}, 2},
    {"toilet2", {"coridor"}, 1},
    {"generator", {"main hall1", "toilet2"}, 2},
};

inline constexpr EnemyRoute kNewGarryRoutes[] = {
    {"scene", {"main hall1"}, 1},
    {"main hall1", {"main hall2", "coridor"}, 2},
    {"main hall2", {"main hall1"}, 1},
    {"coridor", {"toilet1", "main hall1", "left door"}, 3},
    {"toilet1", {"coridor"}, 1},
    {"left door", {"toilet1", "main hall1", "coridor"}, 3},
};

inline constexpr const char* kBertOffice[] = {"bert left door", "bert main hall2", "bert office", "bert attack"};
inline constexpr const char* kRonaldOffice[] = {"ronald left door", "ronald attack"};
inline constexpr const char* kNewRonaldOffice[] = {"new ronald vent", "new ronald attack"};
inline constexpr const char* kNewBertOffice[] = {"new bert left door", "new bert attack"};
inline constexpr const char* kNewGarryOffice[] = {"new garry attack"};  // the quack is his only warning
inline constexpr const char* kBobOffice[] = {"bob attack"};

}  // namespace roster

/// In the order their camera figures are drawn. Eduard has no office figure: he never comes to the office.
enum class EnemyId { Bert, Ronald, NewRonald, NewBert, NewGarry, Eduard, Bob };

inline constexpr EnemyEntry kEnemyRoster[] = {
    {"Bert", "Bert", "bert ", "bert", 0.16f, "storage", roster::kBertRoutes, roster::kBertOffice},
    {"Ronald", "Ronald", "ronald ", "ronald", 0.32f, "storage", roster::kRonaldRoutes, roster::kRonaldOffice},
    {"New Ronald", "NewRonald", "new ronald ", "newRonald", 0.5f, "scene", roster::kNewRonaldRoutes,
     roster::kNewRonaldOffice},
    {"New Bert", "NewBert", "new bert ", "newBert", 0.62f, "scene", roster::kNewBertRoutes, roster::kNewBertOffice},
    {"New Garry", "NewGarry", "new garry ", "newGarry", 0.76f, "scene", roster::kNewGarryRoutes,
     roster::kNewGarryOffice},
    {"Eduard", "Eduard", "eduard ", "eduard", 0.88f, "main hall1", roster::kEduardRoutes, {}},
    {"Bob", "Bob", "bob ", "bob", 0, "", {}, roster::kBobOffice},
};

inline constexpr const EnemyEntry& Enemy(EnemyId id) { return kEnemyRoster[static_cast<size_t>(id)]; }

/// The thirteen rooms that have a camera, in the order of the monitor's map.
inline constexpr const char* kCameraRooms[] = {"scene",   "storage", "kichen",  "main hall1", "main hall2",
                                               "coridor", "toilet1", "toilet2", "outdoor",    "vent1",
                                               "vent2",   "vent3",   "generator"};

/// Whether the enemy can stand in `room`: his start room, or a room his routes lead from or to.
bool CanStandIn(const EnemyEntry& enemy, std::string_view room);

/// The camera rooms the enemy can stand in, in the map's order: where he needs a camera figure.
std::vector<const char*> CameraRoomsOf(const EnemyEntry& enemy);

}  // namespace hollowtide
