// The game-services component: achievements and the Endless Nightmare's leaderboards through the game-services
// SDK. The reporting operations are static, so the night can report without a GPS of its own; every qualifying
// event is reported again, since the game keeps no record of what it unlocked. (Sign-in and the cloud copy of the
// progress belong to the component's scene half.)
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class GPS : public ht::Component {
public:
    /// A night won with this code (and 8 at the end of an Endless Nightmare): the night-end achievements.
    static void NightEnd(int n);
    /// An Endless Nightmare lost after `time` = minutes survived × 1000: its achievement, and the score on the
    /// board of the story difficulty.
    static void endlessNightmareScore(int time);
    /// The ghost left under the light.
    static void ghostDisapear();
    /// The gift was opened.
    static void openGift();

    /// Buttons: the provider's achievements screen, then the analytics line "ShowAchievementsUI".
    void ShowAchievementsUI();
    /// Buttons: the provider's screen of all leaderboards, then "ShowLeaderboardUI".
    void ShowLeaderboardUI();

private:
    static void unlockcAhievement(const std::string& id);
    static void sendScore(const std::string& id, int score);
    /// Tells the SDK what its screens list.
    static void ShareCatalog();
};

}  // namespace hollowtide
