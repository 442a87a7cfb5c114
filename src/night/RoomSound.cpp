#include "night/RoomSound.h"

#include <array>
#include <string_view>
#include <utility>

namespace hollowtide {

namespace {

// From the office: the left doorway opens on the corridor, which leads to the kitchen, the toilets and the
// storage room; the right doorway looks into the east hall ("main hall2"), which joins the main hall, the yard and
// the generator. The stage is far off, straight ahead. The ducts run on the left, down to the vent by the desk.
constexpr std::array<std::pair<std::string_view, RoomSound>, 17> kRooms{{
    {"office", {0.45f, 1.0f}},
    {"left door", {-1.0f, 1.0f}},
    {"vent", {-0.7f, 0.95f}},
    {"main hall2", {1.0f, 0.8f}},
    {"coridor", {-0.75f, 0.55f}},
    {"main hall1", {0.35f, 0.42f}},
    {"kichen", {-0.45f, 0.3f}},
    {"toilet1", {-0.55f, 0.3f}},
    {"toilet2", {-0.6f, 0.32f}},
    {"storage", {-0.35f, 0.35f}},
    {"vent1", {-0.3f, 0.3f}},
    {"vent2", {-0.5f, 0.35f}},
    {"vent3", {-0.4f, 0.32f}},
    {"generator", {0.25f, 0.3f}},
    {"outdoor", {0.6f, 0.25f}},
    {"scene", {0.0f, 0.22f}},
    {"right door", {1.0f, 1.0f}},  // the zone, not a room: for the light shone through it
}};

}  // namespace

RoomSound RoomSound::Of(const std::string& room) {
    for (const auto& [name, sound] : kRooms)
        if (name == room) return sound;
    return {0.0f, 0.2f};
}

}  // namespace hollowtide
