#include "services/GPS.h"

#include "progress/CustonMightmareSettings.h"
#include "progress/Parameters.h"
#include "platform/sdk/GameServiceSdk.h"
#include "services/Analytics.h"
#include "services/GameServiceIds.h"

namespace hollowtide {

using Level = Parameters::DifficultyLevel;
using Settings = CustonMightmareSettings;

namespace {

// Every enemy on at 20 and the night itself Hard. The difficulties are compared exactly: 19.5 is not 20.
bool AllAtTwentyOnHard() {
    constexpr float kTwenty = 20.0f;
    return Settings::BertActive() && Settings::BertDifficult() == kTwenty && Settings::RonaldActive() &&
           Settings::RonaldDifficult() == kTwenty && Settings::BobActive() && Settings::BobDifficult() == kTwenty &&
           Settings::EduardActive() && Settings::EduardDifficult() == kTwenty && Settings::NewBertActive() &&
           Settings::NewBertDifficult() == kTwenty && Settings::NewRonaldActive() &&
           Settings::NewRonaldDifficult() == kTwenty && Settings::NewGarryActive() &&
           Settings::NewGarryDifficult() == kTwenty && Settings::CustomDifficulty() == Level::Hard;
}

const char* EndlessBoardOf(Level level) {
    switch (level) {
        case Level::Easy: return GameServiceIds::leaderboard_easy_endless_nightmare;
        case Level::Normal: return GameServiceIds::leaderboard_normal_endless_nightmare;
        case Level::Hard: return GameServiceIds::leaderboard_hard_endless_nightmare;
    }
    return nullptr;
}

}  // namespace

void GPS::NightEnd(int n) {
    static const char* const* const kStoryNights[] = {
        &GameServiceIds::achievement_night_1, &GameServiceIds::achievement_night_2,
        &GameServiceIds::achievement_night_3, &GameServiceIds::achievement_night_4,
        &GameServiceIds::achievement_night_5, &GameServiceIds::achievement_night_6};
    if (n >= 1 && n <= 6) {
        unlockcAhievement(*kStoryNights[n - 1]);
    } else if (n == 7) {
        // A harder win also earns the easier night-7 achievements.
        const Level level = Parameters::Difficulty();
        if (level == Level::Hard) unlockcAhievement(GameServiceIds::achievement_hard_night);
        if (level == Level::Hard || level == Level::Normal) unlockcAhievement(GameServiceIds::achievement_normal);
        if (level == Level::Hard || level == Level::Normal || level == Level::Easy) {
            unlockcAhievement(GameServiceIds::achievement_it_was_easy);
        }
    } else if (n == 8) {
        unlockcAhievement(GameServiceIds::achievement_can_you_end_it);
    } else if (n == 9) {
        unlockcAhievement(GameServiceIds::achievement_make_your_own_night);
        if (AllAtTwentyOnHard()) unlockcAhievement(GameServiceIds::achievement_20_20_20_20_20_20_20_hard);
    }
}

void GPS::endlessNightmareScore(int time) {
    NightEnd(8);
    // The story difficulty picks the board, also when a Custom Nightmare difficulty is set.
    if (const char* board = EndlessBoardOf(Parameters::Difficulty())) sendScore(board, time);
}

void GPS::ghostDisapear() { unlockcAhievement(GameServiceIds::achievement_did_you_see_it); }

void GPS::openGift() { unlockcAhievement(GameServiceIds::achievement_i_hope_you_like_it); }

void GPS::ShowAchievementsUI() {
    ShareCatalog();
    ht::GameServiceSdk::ShowAchievementsUI();
    Analytics::GPS("ShowAchievementsUI");
}

void GPS::ShowLeaderboardUI() {
    ShareCatalog();
    ht::GameServiceSdk::ShowLeaderboardUI();
    Analytics::GPS("ShowLeaderboardUI");
}

void GPS::unlockcAhievement(const std::string& id) {
    ht::GameServiceSdk::ReportProgress(id, 100.0, [](bool) {});
}

void GPS::sendScore(const std::string& id, int score) {
    ht::GameServiceSdk::ReportScore(static_cast<int64_t>(score), id, [](bool) {});
}

void GPS::ShareCatalog() {
    auto convert = [](const std::vector<GameServiceIds::Entry>& entries) {
        std::vector<ht::GameServiceEntry> out;
        for (const auto& e : entries) out.push_back({e.id, e.title});
        return out;
    };
    ht::GameServiceSdk::SetCatalog(convert(GameServiceIds::Achievements()), convert(GameServiceIds::Leaderboards()));
}

}  // namespace hollowtide
