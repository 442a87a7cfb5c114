// The game-services provider: sign-in, achievements, leaderboards and their screens, and saved games. On the
// desktop it is a local provider: the player's local account signs in, and unlocked achievements, each board's best
// scores and the saved games are kept in "gameservices.json" in the user data folder.
//
// Like a real provider it answers later: a completion callback runs on a later frame, from Tick(), which the engine
// calls at the start of each frame on the main thread (a callback never runs inside the call that asked for it).
// Each request is a trace line of type "gameservices": {"call":"unlock","id":ID,"progress":P},
// {"call":"score","board":ID,"score":N}, {"call":"authenticate","status":S}, {"call":"open","name":N,"status":S},
// {"call":"read","name":N,"status":S,"bytes":B}, {"call":"commit","name":N,"status":S,"bytes":B}; S is the status
// the request will be answered with.
//
// Sign-in, opening and committing can be told to fail with a named status (SetAnswer), for tests and rehearsals
// of what a phone's provider does when the network is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalGameServices.h"

namespace ht {

/// What the provider's screens show of an achievement or a board (the console's configuration, on a real one).
struct GameServiceEntry {
    std::string id;
    std::string title;
};

/// What the game asks of the provider when it starts it.
struct GameServiceConfiguration {
    bool savedGames = false;
};

/// A saved game as the provider describes it. An opened one may be read and committed to until a commit closes it.
struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::string modified;  // the date of the last commit; empty for a slot never committed
    bool isOpen = false;
};

/// The changes a commit makes to a saved game's metadata besides its data.
struct SavedGameUpdate {
    std::optional<std::string> description;
};

class GameServiceSdk {
public:
    /// The name of every status of success. Failures have names of their own (kSignInFailures,
    /// kRequestFailures).
    static constexpr const char* kSuccess = "Success";
    /// How sign-in may fail.
    static const std::vector<std::string> kSignInFailures;
    /// How opening, reading or committing a saved game may fail.
    static const std::vector<std::string> kRequestFailures;

    enum class Interactivity { CanPromptOnce, CanPromptAlways, NoPrompt };
    /// Where an opened saved game is read from. The local provider has one copy, so both give the same.
    enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
    /// Which version wins when two devices saved. The local provider never has two versions.
    enum class ConflictResolution { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal };
    /// The requests that SetAnswer can make fail.
    enum class Request { SignIn, Open, Commit };

    using SignInCallback = std::function<void(const std::string& status)>;
    using OpenCallback = std::function<void(const std::string& status, const SavedGameMetadata& game)>;
    using ReadCallback = std::function<void(const std::string& status, const std::vector<uint8_t>& data)>;
    using CommitCallback = std::function<void(const std::string& status, const SavedGameMetadata& game)>;

    /// A configuration, with the saved games on or off.
    static GameServiceConfiguration BuildConfiguration(bool enableSavedGames);
    /// Starts the provider with the configuration (again: the new one replaces it).
    static void Initialize(const GameServiceConfiguration& configuration);
    /// Makes this the active provider. Throws std::logic_error before Initialize.
    static void Activate();
    /// Whether the local player is signed in.
    static bool IsSignedIn();
    /// The signed-in player's name; empty when nobody is signed in.
    static const std::string& PlayerName();
    /// Signs the local account in, answering "Success" or a failure of kSignInFailures. Throws std::logic_error
    /// when the provider was not activated.
    static void Authenticate(Interactivity interactivity, SignInCallback done);
    /// Signs the player out (the player's choice on a real provider); the next Authenticate signs in again.
    static void SignOut();

    /// Opens the saved game `name` (made empty when new). Answers "AuthenticationError" when nobody is signed in.
    /// Throws std::logic_error when the provider is not active or saved games were not configured.
    static void OpenSavedGame(const std::string& name, DataSource source, ConflictResolution conflict,
                              OpenCallback done);
    /// Reads the data of an opened saved game ("BadInputError" when it is not open).
    static void ReadSavedGameData(const SavedGameMetadata& game, ReadCallback done);
    /// Writes the data and the update to an opened saved game and closes it ("BadInputError" when it is not open,
    /// "InternalError" when the file could not be written).
    static void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                             const std::vector<uint8_t>& data, CommitCallback done);

    /// From now on answers `request` with `status`: kSuccess to let it succeed again, else one of the failures of
    /// its kind. False (and nothing changed) for a status that request cannot give.
    static bool SetAnswer(Request request, const std::string& status);
    /// "signin", "open" or "commit".
    static std::optional<Request> RequestNamed(const std::string& name);
    /// Puts `data` in the saved game `name` as another device would have left it (tests, rehearsals).
    static bool PutSavedGame(const std::string& name, const std::string& data);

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
    /// Forgets the loaded state, the sign-in, the configuration, the answers set, the catalogue and any waiting
    /// callback (they never run), so the next use reads the file again (tests; a new user data folder).
    static void Reset();
};

}  // namespace ht
