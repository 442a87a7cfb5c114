/*
 * Answers where an enemy can be by searching his start room and route table, comparing room names
 * as text.
 */
#include "progress/EnemyRoster.h"

namespace hollowtide {

bool CanStandIn(const EnemyEntry& enemy, std::string_view room) {
    if (room == enemy.startRoom) return true;
    for (const EnemyRoute& route : enemy.routes) {
        if (route.from == room) return true;
        for (const char* to : route.Destinations())
            if (room == to) return true;
    }
    return false;
}

// Ronald gives "storage" and "coridor"; his "left door" has no camera and drops out.
std::vector<const char*> CameraRoomsOf(const EnemyEntry& enemy) {
    std::vector<const char*> rooms;
    for (const char* room : kCameraRooms)
        if (CanStandIn(enemy, room)) rooms.push_back(room);
    return rooms;
}

}  // namespace hollowtide
