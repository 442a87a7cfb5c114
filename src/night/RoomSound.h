// Where a sound from a room is heard in the office: to the left or right (the left doorway and the corridor behind
// it on the left, the right doorway and the east hall on the right, the vent low on the left) and how loud, the
// rooms next to the office loudest.
#pragma once

#include <string>

namespace hollowtide {

struct RoomSound {
    float pan = 0;     // -1 left to 1 right
    float volume = 0;  // 0 to 1
    /// A room of the enemies' graphs; a room we do not know is heard faintly, in front.
    static RoomSound Of(const std::string& room);
};

}  // namespace hollowtide
