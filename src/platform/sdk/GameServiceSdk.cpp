/*
 * Plays the part of an online game service with local records, keeping its state in one provider
 * object that the static methods share. A request settles its status and changes the state at
 * once, writes a trace line where it has one, and queues its callback with the current frame
 * number; Tick delivers the callback on another frame. Calls must run in order: initialise,
 * activate, authenticate, then open a saved game before reading or committing it. Saved games,
 * scores and achievements go through the records object, which is loaded on first use.
 */
#include "platform/sdk/GameServiceSdk.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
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

// A callback with its arguments already bound, so it reports the outcome as it stood when the
// request was made.
struct PendingCallback {
    long long frame;  // the frame that asked; it runs on a later one
    std::function<void()> run;
};

// Everything the service remembers sits here, so that assigning a fresh object is a complete
// reset.
struct Provider {
    std::optional<GameServiceConfiguration> configuration;
    bool active = false;
    std::string player;  // signed in when not empty
    // Names opened and not yet committed. This set, not the caller's metadata alone, decides
    // whether a game is open.
    std::set<std::string> openGames;
    std::map<GameServiceSdk::Request, std::string> answers;  // failures asked for; absent: real answers
    std::unique_ptr<LocalGameServices> records;
    std::vector<GameServiceEntry> achievements;
    std::vector<GameServiceEntry> leaderboards;
    std::vector<PendingCallback> pending;

    // The path is worked out once, on first use; a changed user data folder is picked up only
    // after a reset.
    LocalGameServices& Records() {
        if (!records) {
            records = std::make_unique<LocalGameServices>(UserData::Path("gameservices.json"));
            records->Load();
        }
        return *records;
    }
};

Provider g_provider;

// Runs `call` on a later frame.
void Later(std::function<void()> call) {
    g_provider.pending.push_back({static_cast<long long>(Time::frameCount), std::move(call)});
}

// An empty completion is dropped here, since calling an empty std::function throws.
void Answer(GameServiceSdk::Completion done, bool success) {
    if (!done) return;
    Later([done = std::move(done), success] { done(success); });
}

// The failure asked for this request, or empty.
std::string AskedFailure(GameServiceSdk::Request request) {
    const auto it = g_provider.answers.find(request);
    return it == g_provider.answers.end() ? std::string() : it->second;
}

// The account of the person at this computer.
std::string LocalAccountName() {
    // The first variable that is set and not empty wins, so an empty USER falls through to
    // USERNAME. The name must not be empty, because an empty player means signed out.
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        if (const char* name = std::getenv(variable); name && *name) return name;
    }
    return "Player";
}

// A name without a record is not an error: its description and date stay empty, as for a new game.
SavedGameMetadata Describe(const std::string& name, bool open) {
    SavedGameMetadata game{name, "", "", open};
    if (const auto* stored = g_provider.Records().FindSavedGame(name)) {
        game.description = stored->description;
        game.modified = stored->modified;
    }
    return game;
}

// The status of a request on a saved game that must be open: the player signed in and the game open.
std::string OpenGameStatus(const SavedGameMetadata& game) {
    // Sign-in is tested first, so a signed-out player gets the authentication error even for a
    // game that is not open.
    if (g_provider.player.empty()) return "AuthenticationError";
    // Both tests are needed. The metadata is the caller's copy and may still say open after a
    // commit, when the name has already left the set.
    if (!game.isOpen || !g_provider.openGames.count(game.name)) return "BadInputError";
    return GameServiceSdk::kSuccess;
}

const char* DataSourceName(GameServiceSdk::DataSource source) {
    return source == GameServiceSdk::DataSource::ReadCacheOrNetwork ? "ReadCacheOrNetwork" : "ReadNetworkOnly";
}

const char* ConflictName(GameServiceSdk::ConflictResolution conflict) {
    switch (conflict) {
        case GameServiceSdk::ConflictResolution::UseLongestPlaytime: return "UseLongestPlaytime";
        case GameServiceSdk::ConflictResolution::UseMostRecentlySaved: return "UseMostRecentlySaved";
        case GameServiceSdk::ConflictResolution::UseOriginal: return "UseOriginal";
    }
    return "";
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

const std::vector<std::string> GameServiceSdk::kSignInFailures = {"Canceled", "NetworkError", "InternalError",
                                                                  "DeveloperError", "NotAuthenticated"};
const std::vector<std::string> GameServiceSdk::kRequestFailures = {"TimeoutError", "NetworkError", "InternalError",
                                                                   "AuthenticationError", "BadInputError"};

GameServiceConfiguration GameServiceSdk::BuildConfiguration(bool enableSavedGames) {
    return GameServiceConfiguration{enableSavedGames};
}

// Only the configuration changes; a provider that is already active stays active.
void GameServiceSdk::Initialize(const GameServiceConfiguration& configuration) {
    g_provider.configuration = configuration;
}

void GameServiceSdk::Activate() {
    if (!g_provider.configuration) throw std::logic_error("the game services were activated before initialising");
    g_provider.active = true;
}

bool GameServiceSdk::IsSignedIn() { return !g_provider.player.empty(); }

const std::string& GameServiceSdk::PlayerName() { return g_provider.player; }

// The interactivity is ignored, as there is no prompt to show. On success the player is signed in
// before this returns, though the callback comes later; a failure leaves an earlier sign-in as it
// was.
void GameServiceSdk::Authenticate(Interactivity, SignInCallback done) {
    if (!g_provider.active) throw std::logic_error("the game services were asked to sign in before activating");
    std::string status = AskedFailure(Request::SignIn);
    if (status.empty()) status = kSuccess;
    Trace::Emit("gameservices", Json{{"call", "authenticate"}, {"status", status}});
    if (status == kSuccess) g_provider.player = LocalAccountName();
    if (done) Later([done = std::move(done), status] { done(status); });
}

void GameServiceSdk::SignOut() {
    Trace::Emit("gameservices", Json{{"call", "signOut"}});
    g_provider.player.clear();
    // Metadata kept from before the sign-out must not work after the next sign-in, so games have
    // to be opened again.
    g_provider.openGames.clear();
}

void GameServiceSdk::OpenSavedGame(const std::string& name, DataSource source, ConflictResolution conflict,
                                   OpenCallback done) {
    if (!g_provider.active) throw std::logic_error("a saved game was opened before the game services were active");
    // Reading the configuration is sound here because activation demands one, and only a reset,
    // which also deactivates, removes it.
    if (!g_provider.configuration->savedGames)
        throw std::logic_error("a saved game was opened but saved games were not configured");
    // A failure that was asked for takes precedence over the real outcome, even when nobody is
    // signed in.
    std::string status = AskedFailure(Request::Open);
    if (status.empty()) status = g_provider.player.empty() ? "AuthenticationError" : kSuccess;
    Trace::Emit("gameservices", Json{{"call", "open"}, {"name", name}, {"source", DataSourceName(source)},
                                     {"conflict", ConflictName(conflict)}, {"status", status}});
    const bool opened = status == kSuccess;
    // Opening a new name only marks it open; no record is written until a commit.
    if (opened) g_provider.openGames.insert(name);
    SavedGameMetadata game = opened ? Describe(name, true) : SavedGameMetadata{name, "", "", false};
    if (done) Later([done = std::move(done), status, game = std::move(game)] { done(status, game); });
}

// No failure can be set for reading itself; the status comes from sign-in and the open set alone.
// A game opened but never committed reads as success with no bytes.
void GameServiceSdk::ReadSavedGameData(const SavedGameMetadata& game, ReadCallback done) {
    const std::string status = OpenGameStatus(game);
    std::vector<uint8_t> data;
    if (status == kSuccess) {
        if (const auto* stored = g_provider.Records().FindSavedGame(game.name))
            data.assign(stored->data.begin(), stored->data.end());
    }
    Trace::Emit("gameservices",
                Json{{"call", "read"}, {"name", game.name}, {"status", status}, {"bytes", data.size()}});
    if (done) Later([done = std::move(done), status, data = std::move(data)] { done(status, data); });
}

void GameServiceSdk::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                  const std::vector<uint8_t>& data, CommitCallback done) {
    // A failure here, asked for or real, skips the write and leaves the game open, so the same
    // commit can be tried again.
    std::string status = AskedFailure(Request::Commit);
    if (status.empty()) status = OpenGameStatus(game);
    if (status == kSuccess) {
        const bool saved = g_provider.Records().WriteSavedGame(
            game.name, update.description, std::string(data.begin(), data.end()), LocalGameServices::Today());
        // The commit stays in memory for this run; a real provider would keep it in its cache the same way.
        if (!saved) status = "InternalError";
        // The game closes whether or not the write succeeded, so a further commit needs it opened
        // again.
        g_provider.openGames.erase(game.name);
    }
    Trace::Emit("gameservices",
                Json{{"call", "commit"}, {"name", game.name}, {"status", status}, {"bytes", data.size()}});
    // Described after the write, so that the callback sees the new date and description.
    SavedGameMetadata after = status == kSuccess ? Describe(game.name, false) : game;
    if (done) Later([done = std::move(done), status, after = std::move(after)] { done(status, after); });
}

bool GameServiceSdk::SetAnswer(Request request, const std::string& status) {
    if (status == kSuccess) {
        g_provider.answers.erase(request);
        return true;
    }
    // Each kind of request has its own list: "Canceled" is accepted for signing in but refused for
    // opening, while "NetworkError" suits both.
    const auto& failures = request == Request::SignIn ? kSignInFailures : kRequestFailures;
    if (std::find(failures.begin(), failures.end(), status) == failures.end()) return false;
    g_provider.answers[request] = status;
    return true;
}

std::optional<GameServiceSdk::Request> GameServiceSdk::RequestNamed(const std::string& name) {
    if (name == "signin") return Request::SignIn;
    if (name == "open") return Request::Open;
    if (name == "commit") return Request::Commit;
    return std::nullopt;
}

// Goes straight to the records: no sign-in or open game is needed, and no trace line or callback
// follows.
bool GameServiceSdk::PutSavedGame(const std::string& name, const std::string& data) {
    return g_provider.Records().WriteSavedGame(name, std::nullopt, data, LocalGameServices::Today());
}

void GameServiceSdk::ReportProgress(const std::string& achievementId, double progress, Completion done) {
    Trace::Emit("gameservices", Json{{"call", "unlock"}, {"id", achievementId}, {"progress", progress}});
    // The record is made during the call; only the answer waits for a later frame.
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

// A callback queued in frame 10 is left alone by a Tick in frame 10 and runs in frame 11.
// Callbacks run in the order they were queued.
void GameServiceSdk::Tick() {
    const long long now = static_cast<long long>(Time::frameCount);
    // Callbacks may ask again: what they queue waits for the next frame.
    std::vector<PendingCallback> due;
    // Due entries are moved out before any of them runs, because a callback that makes a request
    // appends to this vector and would invalidate the iterators.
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

// The reference is good only until Reset, which destroys the records object behind it.
const LocalGameServices& GameServiceSdk::Local() { return g_provider.Records(); }

void GameServiceSdk::Reset() { g_provider = Provider{}; }

}  // namespace ht
