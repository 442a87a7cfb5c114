// The game-services identifiers of the achievements and leaderboards. Their values are build settings: each is a
// CMake cache variable of the constant's own name prefixed "HT_GSID_" (-DHT_GSID_achievement_night_1=CgkI...), and
// defaults to the constant's name (see src/services/GameServiceIds.cmake).
#pragma once

#include <vector>

namespace hollowtide {

struct GameServiceIds {
    static const char* const achievement_night_1;
    static const char* const achievement_night_2;
    static const char* const achievement_night_3;
    static const char* const achievement_night_4;
    static const char* const achievement_night_5;
    static const char* const achievement_night_6;
    static const char* const achievement_it_was_easy;
    static const char* const achievement_normal;
    static const char* const achievement_hard_night;
    static const char* const achievement_can_you_end_it;
    static const char* const achievement_make_your_own_night;
    static const char* const achievement_20_20_20_20_20_20_20_hard;
    static const char* const achievement_did_you_see_it;
    static const char* const achievement_i_hope_you_like_it;
    static const char* const leaderboard_easy_endless_nightmare;
    static const char* const leaderboard_normal_endless_nightmare;
    static const char* const leaderboard_hard_endless_nightmare;

    /// An identifier with the title the provider's screens show.
    struct Entry {
        const char* id;
        const char* title;
    };
    /// The 14 achievements and the 3 boards, in the order above.
    static std::vector<Entry> Achievements();
    static std::vector<Entry> Leaderboards();
};

}  // namespace hollowtide
