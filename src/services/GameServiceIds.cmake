# The game-services identifiers are build settings: one cache variable per constant of GameServiceIds, named
# HT_GSID_<constant> and defaulting to the constant's own name. Override at configure time, for example
#   cmake -S . -B build -DHT_GSID_achievement_night_1=CgkIexampleEAIQAQ
# Only GameServiceIds.cpp sees the values, so a change rebuilds that one file.
set(HT_GAME_SERVICE_ID_NAMES
  achievement_night_1 achievement_night_2 achievement_night_3 achievement_night_4 achievement_night_5
  achievement_night_6 achievement_it_was_easy achievement_normal achievement_hard_night achievement_can_you_end_it
  achievement_make_your_own_night achievement_20_20_20_20_20_20_20_hard achievement_did_you_see_it
  achievement_i_hope_you_like_it leaderboard_easy_endless_nightmare leaderboard_normal_endless_nightmare
  leaderboard_hard_endless_nightmare)
set(ht_gsid_definitions "")
foreach(id IN LISTS HT_GAME_SERVICE_ID_NAMES)
  set(HT_GSID_${id} "${id}" CACHE STRING "Game-services identifier of ${id}")
  list(APPEND ht_gsid_definitions "HT_GSID_${id}=\"${HT_GSID_${id}}\"")
endforeach()
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/GameServiceIds.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ${ht_gsid_definitions})
