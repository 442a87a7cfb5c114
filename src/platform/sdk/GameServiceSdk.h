// The game-services provider: achievements, leaderboards and their screens. On the desktop it is a local provider
// that keeps unlocked achievements and each board's best scores in "gameservices.json" in the user data folder.
//
// Like a real provider it answers later: a completion callback runs on a later frame, from Tick(), which the engine
// calls at the start of each frame (a callback never runs inside the call that asked for it). Each request is a
// trace line {"type":"gameservices","call":"unlock","id":ID,"progress":P} or
// {"type":"gameservices","call":"score","board":ID,"score":N}.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/LocalGameServices.h"

namespace ht {

/// What the provider's screens show of an achievement or a board (the console's configuration, on a real one).
struct GameServiceEntry {
    std::string id;
    std::string title;
};

class GameServiceSdk {
public:
    /// Gets whether the provider took the request.
    using Completion = std::function<void(bool success)>;

    /// Reports progress on an achievement, in percent; 100 or more unlocks it.
    static void ReportProgress(const std::string& achievementId, double progress, Completion done = {});
    /// Posts a score to a board; the board keeps its best scores.
    static void ReportScore(int64_t score, const std::string& boardId, Completion done = {});

    /// The achievements and boards the screens list, in order. Unknown ids reported later are listed after them.
    static void SetCatalog(std::vector<GameServiceEntry> achievements, std::vector<GameServiceEntry> leaderboards);

    /// Opens the provider's screen of all achievements, unlocked or not, over the active scene. False when there is
    /// no scene to show it in.
    static bool ShowAchievementsUI();
    /// Opens the provider's screen of every board's best scores with their dates. False when there is no scene.
    static bool ShowLeaderboardUI();

    /// Delivers the callbacks of requests made in earlier frames (the engine's frame hook).
    static void Tick();
    /// Callbacks waiting for a later frame.
    static size_t PendingCallbacks();

    /// What the local provider holds now (loaded from the user data folder on first use).
    static const LocalGameServices& Local();
    /// Forgets the loaded state, the catalogue and any waiting callback (they never run), so the next use reads
    /// the file again (tests; a new user data folder).
    static void Reset();
};

}  // namespace ht
