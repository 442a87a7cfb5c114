#include "platform/sdk/GameServiceSdk.h"

#include <memory>
#include <utility>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/sdk/GameServicesScreens.h"
#include "platform/services/UserData.h"

namespace ht {

namespace {

struct PendingCallback {
    long long frame;  // the frame that asked; it runs on a later one
    std::function<void()> run;
};

struct Provider {
    std::unique_ptr<LocalGameServices> records;
    std::vector<GameServiceEntry> achievements;
    std::vector<GameServiceEntry> leaderboards;
    std::vector<PendingCallback> pending;

    LocalGameServices& Records() {
        if (!records) {
            records = std::make_unique<LocalGameServices>(UserData::Path("gameservices.json"));
            records->Load();
        }
        return *records;
    }
};

Provider g_provider;

void Answer(GameServiceSdk::Completion done, bool success) {
    if (!done) return;
    g_provider.pending.push_back({static_cast<long long>(Time::frameCount), [done = std::move(done), success] {
                                      done(success);
                                  }});
}

using ScreenBuilder = GameObject& (*)(Scene&, const std::vector<GameServiceEntry>&, const LocalGameServices&);

bool ShowScreen(const char* what, ScreenBuilder build, const std::vector<GameServiceEntry>& catalog) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        Log::Warning("The %s screen cannot be shown: no scene is open", what);
        return false;
    }
    build(*scene, catalog, g_provider.Records());
    return true;
}

}  // namespace

void GameServiceSdk::ReportProgress(const std::string& achievementId, double progress, Completion done) {
    Trace::Emit("gameservices", Json{{"call", "unlock"}, {"id", achievementId}, {"progress", progress}});
    const bool saved = g_provider.Records().ReportProgress(achievementId, progress, LocalGameServices::Today());
    Answer(std::move(done), saved);
}

void GameServiceSdk::ReportScore(int64_t score, const std::string& boardId, Completion done) {
    Trace::Emit("gameservices", Json{{"call", "score"}, {"board", boardId}, {"score", score}});
    const bool saved = g_provider.Records().ReportScore(boardId, score, LocalGameServices::Today());
    Answer(std::move(done), saved);
}

void GameServiceSdk::SetCatalog(std::vector<GameServiceEntry> achievements,
                                std::vector<GameServiceEntry> leaderboards) {
    g_provider.achievements = std::move(achievements);
    g_provider.leaderboards = std::move(leaderboards);
}

bool GameServiceSdk::ShowAchievementsUI() {
    Trace::Emit("gameservices", Json{{"call", "showAchievements"}});
    return ShowScreen("achievements", GameServicesScreens::ShowAchievements, g_provider.achievements);
}

bool GameServiceSdk::ShowLeaderboardUI() {
    Trace::Emit("gameservices", Json{{"call", "showLeaderboards"}});
    return ShowScreen("leaderboards", GameServicesScreens::ShowLeaderboards, g_provider.leaderboards);
}

void GameServiceSdk::Tick() {
    const long long now = static_cast<long long>(Time::frameCount);
    // Callbacks may ask again: what they queue waits for the next frame.
    std::vector<PendingCallback> due;
    auto& pending = g_provider.pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->frame != now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& callback : due) Guarded("game services callback", "sdk", callback.run);
}

size_t GameServiceSdk::PendingCallbacks() { return g_provider.pending.size(); }

const LocalGameServices& GameServiceSdk::Local() { return g_provider.Records(); }

void GameServiceSdk::Reset() { g_provider = Provider{}; }

}  // namespace ht
