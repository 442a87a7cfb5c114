/*
 * Gives the identifiers declared in the header their values and pairs them with titles for the
 * provider's screens. GPS uses the constants directly to report, and passes the two lists to the
 * SDK before a screen opens. A new identifier needs a declaration, a definition here with its
 * HT_GSID_ macro, and a list entry.
 */
#include "services/GameServiceIds.h"

// The values come from the build: GameServiceIds.cmake defines each HT_GSID_ for this file.

namespace hollowtide {

// Each macro must expand to a string; one left undefined stops the build here. These definitions
// also give the constants the addresses that the table in GPS::NightEnd stores.
const char* const GameServiceIds::achievement_night_1 = HT_GSID_achievement_night_1;
const char* const GameServiceIds::achievement_night_2 = HT_GSID_achievement_night_2;
const char* const GameServiceIds::achievement_night_3 = HT_GSID_achievement_night_3;
const char* const GameServiceIds::achievement_night_4 = HT_GSID_achievement_night_4;
const char* const GameServiceIds::achievement_night_5 = HT_GSID_achievement_night_5;
const char* const GameServiceIds::achievement_night_6 = HT_GSID_achievement_night_6;
const char* const GameServiceIds::achievement_it_was_easy = HT_GSID_achievement_it_was_easy;
const char* const GameServiceIds::achievement_normal = HT_GSID_achievement_normal;
const char* const GameServiceIds::achievement_hard_night = HT_GSID_achievement_hard_night;
const char* const GameServiceIds::achievement_can_you_end_it = HT_GSID_achievement_can_you_end_it;
const char* const GameServiceIds::achievement_make_your_own_night = HT_GSID_achievement_make_your_own_night;
// One 20 for each of the seven enemies that AllAtTwentyOnHard checks.
const char* const GameServiceIds::achievement_20_20_20_20_20_20_20_hard = HT_GSID_achievement_20_20_20_20_20_20_20_hard;
const char* const GameServiceIds::achievement_did_you_see_it = HT_GSID_achievement_did_you_see_it;
const char* const GameServiceIds::achievement_i_hope_you_like_it = HT_GSID_achievement_i_hope_you_like_it;
// EndlessBoardOf picks one of these three by the story difficulty.
const char* const GameServiceIds::leaderboard_easy_endless_nightmare = HT_GSID_leaderboard_easy_endless_nightmare;
const char* const GameServiceIds::leaderboard_normal_endless_nightmare = HT_GSID_leaderboard_normal_endless_nightmare;
const char* const GameServiceIds::leaderboard_hard_endless_nightmare = HT_GSID_leaderboard_hard_endless_nightmare;

std::vector<GameServiceIds::Entry> GameServiceIds::Achievements() {
    // Each call builds a new vector, but the pointers in it refer to strings that last as long as
    // the program. Reporting does not consult this list: an achievement left out could still be
    // unlocked, but would be absent from the catalog given to the SDK.
    return {{achievement_night_1, "Night 1"},
            {achievement_night_2, "Night 2"},
            {achievement_night_3, "Night 3"},
            {achievement_night_4, "Night 4"},
            {achievement_night_5, "Night 5"},
            {achievement_night_6, "Night 6"},
            {achievement_it_was_easy, "It was easy"},
            {achievement_normal, "Normal"},
            {achievement_hard_night, "Hard night"},
            {achievement_can_you_end_it, "Can you end it?"},
            {achievement_make_your_own_night, "Make your own night"},
            {achievement_20_20_20_20_20_20_20_hard, "20/20/20/20/20/20/20 Hard"},
            {achievement_did_you_see_it, "Did you see it?"},
            {achievement_i_hope_you_like_it, "I hope you like it"}};
}

std::vector<GameServiceIds::Entry> GameServiceIds::Leaderboards() {
    // Each title must name the same difficulty as its identifier, since nothing checks the
    // pairing.
    return {{leaderboard_easy_endless_nightmare, "Endless Nightmare: Easy"},
            {leaderboard_normal_endless_nightmare, "Endless Nightmare: Normal"},
            {leaderboard_hard_endless_nightmare, "Endless Nightmare: Hard"}};
}

}  // namespace hollowtide
