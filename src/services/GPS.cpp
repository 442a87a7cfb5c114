/*
 * Carries story progress between Parameters and one cloud slot, and reports wins and scores to the
 * game service. Reading runs as a chain of callbacks: Start, Login, SignedIn, LoadGame,
 * LoadGameOpen, LoadCallback, LoadSavedString. The result rests in the two loaded fields, and
 * Parameters changes only when LoadClick copies them over. Saving goes through SaveGame,
 * SaveGameOpen and SaveCallback, with the text built from Parameters. The provider callbacks that
 * use the component pass through WhileAlive, and label texts go through Show.
 */
#include "services/GPS.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/sdk/WallClock.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/CustonMightmareSettings.h"
#include "services/Analytics.h"
#include "services/GameServiceIds.h"

namespace hollowtide {

using Level = Parameters::DifficultyLevel;
using Settings = CustonMightmareSettings;
using Sdk = ht::GameServiceSdk;

namespace {

// Every enemy on at 20 and the night itself Hard. The difficulties are compared exactly: 19.5 is not 20.
bool AllAtTwentyOnHard() {
    // The switches and the levels are tested separately, so an enemy set to 20 but switched off
    // fails the whole test.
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
    // Reached when the level is none of the three named values; endlessNightmareScore then sends
    // no score.
    return nullptr;
}

// The cloud copy is ASCII: a byte above 127 reads as "?".
std::string AsciiText(const std::vector<uint8_t>& data) {
    std::string text;
    text.reserve(data.size());
    for (uint8_t byte : data) text += byte < 128 ? static_cast<char>(byte) : '?';
    return text;
}

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    // Starting with one empty piece keeps back() valid from the first character on, and makes
    // empty text give one piece, not zero. "3||Normal" gives "3", "" and "Normal".
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator) pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

}  // namespace

// -- Sign-in and the cloud copy --------------------------------------------------------------------------------

template <typename... Args, typename Method>
std::function<void(Args...)> GPS::WhileAlive(Method method) {
    // The weak pointer watches alive_, which this component alone owns, so it expires when the
    // component is destroyed. It must be tested before the raw this pointer is used. A caller
    // names the callback's argument types, and the method's type is deduced.
    return [this, alive = std::weak_ptr<int>(alive_), method](Args... args) {
        if (!alive.expired()) (this->*method)(args...);
    };
}

void GPS::Start() {
    Analytics::GPS("Start");
    try {
        if (!Sdk::IsSignedIn()) {
            Analytics::GPS("Start authentication");
            ConfigreGPS();
            // ConfigreGPS has to come first: clientConfiguration is an empty optional until then,
            // and this dereferences it.
            Login(Sdk::Interactivity::CanPromptOnce, *clientConfiguration);
        }
        // The local progress needs nothing from the provider, so it is shown without looking at
        // the outcome of the sign-in.
        ShowProgress(CurrentProgress, Parameters::MaxAvailableNight(), Parameters::Difficulty());
    } catch (const std::exception& failure) {
        Analytics::GPS(Analytics::FullText(failure));
    }
}

void GPS::ConfigreGPS() {
    clientConfiguration = Sdk::BuildConfiguration(true);
    Analytics::GPS("ConfigreGPS");
}

void GPS::Login(Sdk::Interactivity interactivity, const ht::GameServiceConfiguration& configuration) {
    Sdk::Initialize(configuration);
    Sdk::Activate();
    Sdk::Authenticate(interactivity, WhileAlive<const std::string&>(&GPS::SignedIn));
    // Records that sign-in was requested; the outcome is logged by SignedIn.
    Analytics::GPS("Login");
}

void GPS::SignedIn(const std::string& status) {
    if (status == Sdk::kSuccess) {
        LoadGame();
        Analytics::GPS("Login Success");
    } else {
        // Offline play goes on; the player may sign in again on a later start.
        Analytics::GPS("Login Failed " + status);
    }
}

void GPS::LoadGame() {
    // The slot, data source and conflict rule are the same as in SaveGame; keep the two calls
    // alike so that reading and writing open the slot in the same way.
    Sdk::OpenSavedGame(kSlotName, Sdk::DataSource::ReadCacheOrNetwork, Sdk::ConflictResolution::UseLongestPlaytime,
                       WhileAlive<const std::string&, const ht::SavedGameMetadata&>(&GPS::LoadGameOpen));
}

void GPS::LoadGameOpen(const std::string& status, const ht::SavedGameMetadata& metadata) {
    if (status != Sdk::kSuccess) {
        // The loaded fields are not touched here, so after a first failed open the night is still
        // -1 and LoadClick changes nothing.
        Show(SavedProgress, "openFailed");
        return;
    }
    Sdk::ReadSavedGameData(metadata, WhileAlive<const std::string&, const std::vector<uint8_t>&>(&GPS::LoadCallback));
    Analytics::GPS("LoadGameOpen " + status);
}

void GPS::LoadCallback(const std::string& status, const std::vector<uint8_t>& data) {
    if (status != Sdk::kSuccess) return;
    try {
        LoadSavedString(AsciiText(data));
    } catch (const std::exception& failure) {
        // Text that ParseSavedString rejects ends up here, so its exception does not travel on
        // into the provider's code that made the callback.
        CloudFailed(failure);
    }
    Analytics::GPS("LoadCallback " + status);
}

// The parsing finishes before the assignment starts, so when it throws, LoadClick still has the
// earlier pair to work with.
void GPS::LoadSavedString(const std::string& loadData) {
    // Both fields change together or not at all.
    std::tie(loadedMaxAvailableNight, loadedDifficulty) = ParseSavedString(loadData);
    ShowProgress(SavedProgress, loadedMaxAvailableNight, loadedDifficulty);
    Analytics::GPS("LoadSavedString " + loadData);
}

std::pair<int, Level> GPS::ParseSavedString(const std::string& loadData) {
    const std::vector<std::string> pieces = SplitKeepingEmpty(loadData, '|');
    // Empty text is caught here too, since it splits into a single piece.
    if (pieces.size() < 2) throw std::invalid_argument("the cloud save \"" + loadData + "\" has no difficulty");
    // The difficulty is checked before the number, so a copy that is wrong in both is reported for
    // its difficulty.
    const std::optional<Level> difficulty = Parameters::ParseDifficulty(pieces[1]);
    if (!difficulty) {
        throw std::invalid_argument("the cloud save \"" + loadData + "\" names no difficulty: \"" + pieces[1] +
                                    "\"");
    }
    const std::string& number = pieces[0];
    int night = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), night);
    // The number must use up its whole piece: "3a" stops at the "a" and is refused. So are "+3"
    // and " 3", which from_chars does not accept, and a number too large for an int, which sets
    // the error.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        throw std::invalid_argument("the cloud save \"" + loadData + "\" has no night number: \"" + number + "\"");
    }
    return {night, *difficulty};
}

void GPS::LoadClick() {
    Analytics::GPS("LoadClick " + std::to_string(loadedMaxAvailableNight));
    // Without this return, a press before anything was read would start a new game and set the
    // local night to -1.
    if (loadedMaxAvailableNight == -1) return;
    // The loaded night replaces the local one, also when it is lower.
    Parameters::StartNewGame();
    // Both values are set after StartNewGame, so they stand whatever it resets.
    Parameters::MaxAvailableNight(loadedMaxAvailableNight);
    Parameters::Difficulty(loadedDifficulty);
    // Reads back from Parameters, so the label shows what is now stored there and not merely what
    // was loaded.
    ShowProgress(CurrentProgress, Parameters::MaxAvailableNight(), Parameters::Difficulty());
}

void GPS::SaveGame() {
    try {
        Sdk::OpenSavedGame(kSlotName, Sdk::DataSource::ReadCacheOrNetwork,
                           Sdk::ConflictResolution::UseLongestPlaytime,
                           WhileAlive<const std::string&, const ht::SavedGameMetadata&>(&GPS::SaveGameOpen));
        Analytics::GPS("SaveGame");
    } catch (const std::exception& failure) {
        CloudFailed(failure);
    }
}

void GPS::SaveGameOpen(const std::string& status, const ht::SavedGameMetadata& metadata) {
    if (status != Sdk::kSuccess) return;
    // The text is made once the slot is open, not when Save is pressed, so progress made in
    // between is included.
    const std::string content = GetSavedString();
    // The bytes are the bare characters, with no terminator or length: "3|Normal" makes 8 bytes.
    // AsciiText restores them unchanged as long as the difficulty names stay ASCII.
    const std::vector<uint8_t> bytes(content.begin(), content.end());
    // The date as the player's computer writes a date and a time.
    const ht::SavedGameUpdate update{"Date: " + ht::FormatNow("%x %X", false)};
    Sdk::CommitUpdate(metadata, update, bytes,
                      WhileAlive<const std::string&, const ht::SavedGameMetadata&>(&GPS::SaveCallback));
    Analytics::GPS("SaveGameOpen " + status);
}

std::string GPS::GetSavedString() {
    const std::string content = SavedString(Parameters::MaxAvailableNight(), Parameters::Difficulty());
    Analytics::GPS("GetSavedString " + content);
    return content;
}

std::string GPS::SavedString(int night, Level difficulty) {
    // ParseSavedString depends on this order and separator, and on ParseDifficulty knowing the
    // names written here. A change on one side alone makes existing cloud copies unreadable.
    return std::to_string(night) + "|" + Parameters::DifficultyName(difficulty);
}

void GPS::SaveCallback(const std::string& status, const ht::SavedGameMetadata&) {
    // The local progress, whether the commit went through or not.
    ShowProgress(SavedProgress, Parameters::MaxAvailableNight(), Parameters::Difficulty());
    Analytics::GPS("SaveGameOpen " + status);
}

void GPS::CloudFailed(const std::exception& failure) {
    // Serves both directions: a copy that LoadCallback cannot parse, and an exception while
    // SaveGame asks for the slot.
    Show(SavedProgress, "unreadable");
    Analytics::Exception(failure, "GPS");
}

void GPS::ShowProgress(ht::Text* label, int night, Level difficulty) {
    // Each known difficulty has its own table entry, so its name is translated with the sentence
    // and only the night is passed in.
    switch (difficulty) {
        case Level::Easy: return Show(label, "progressEasy", {std::to_string(night)});
        case Level::Normal: return Show(label, "progressNormal", {std::to_string(night)});
        case Level::Hard: return Show(label, "progressHard", {std::to_string(night)});
    }
    // For a value outside the three cases, the name is passed as a second argument.
    Show(label, "progress", {std::to_string(night), Parameters::DifficultyName(difficulty)});
}

void GPS::Show(ht::Text* label, const std::string& key, std::vector<std::string> arguments) {
    // Both labels start as null, so a component without them still loads and saves.
    if (!label) return;
    auto* localized = label->gameObject().GetComponent<ht::LocalizedText>();
    // The component is added on the first text and found again afterwards, so repeated updates do
    // not pile up components on the label.
    if (!localized) localized = &label->gameObject().AddComponent<ht::LocalizedText>();
    localized->table = kTable;
    localized->key = key;
    localized->SetArguments(std::move(arguments));
}

// -- Achievements and leaderboards ------------------------------------------------------------------------------

void GPS::NightEnd(int n) {
    // Holds the addresses of the constants, not their values, which are defined in another source
    // file; they are read only at the lookup. Night 3 uses index 2, achievement_night_3.
    static const char* const* const kStoryNights[] = {
        &GameServiceIds::achievement_night_1, &GameServiceIds::achievement_night_2,
        &GameServiceIds::achievement_night_3, &GameServiceIds::achievement_night_4,
        &GameServiceIds::achievement_night_5, &GameServiceIds::achievement_night_6};
    // A code outside 1 to 9 matches no branch and reports nothing.
    if (n >= 1 && n <= 6) {
        unlockcAhievement(*kStoryNights[n - 1]);
    } else if (n == 7) {
        // A harder win also earns the easier night-7 achievements.
        const Level level = Parameters::Difficulty();
        // Hard reports three achievements, Normal two and Easy one.
        if (level == Level::Hard) unlockcAhievement(GameServiceIds::achievement_hard_night);
        if (level == Level::Hard || level == Level::Normal) unlockcAhievement(GameServiceIds::achievement_normal);
        if (level == Level::Hard || level == Level::Normal || level == Level::Easy) {
            unlockcAhievement(GameServiceIds::achievement_it_was_easy);
        }
    } else if (n == 8) {
        unlockcAhievement(GameServiceIds::achievement_can_you_end_it);
    } else if (n == 9) {
        unlockcAhievement(GameServiceIds::achievement_make_your_own_night);
        // This tests the Custom Nightmare's own difficulty, not the story difficulty that night 7
        // uses.
        if (AllAtTwentyOnHard()) unlockcAhievement(GameServiceIds::achievement_20_20_20_20_20_20_20_hard);
    }
}

void GPS::endlessNightmareScore(int time) {
    // The achievement is reported first and does not depend on finding a board.
    NightEnd(8);
    // The story difficulty picks the board, also when a Custom Nightmare difficulty is set.
    if (const char* board = EndlessBoardOf(Parameters::Difficulty())) sendScore(board, time);
}

void GPS::ghostDisapear() { unlockcAhievement(GameServiceIds::achievement_did_you_see_it); }

void GPS::openGift() { unlockcAhievement(GameServiceIds::achievement_i_hope_you_like_it); }

void GPS::ShowAchievementsUI() {
    // The catalog is handed over before the screen opens, so the SDK already has the entries to
    // list.
    ShareCatalog();
    Sdk::ShowAchievementsUI();
    Analytics::GPS("ShowAchievementsUI");
}

void GPS::ShowLeaderboardUI() {
    ShareCatalog();
    Sdk::ShowLeaderboardUI();
    Analytics::GPS("ShowLeaderboardUI");
}

// The empty callback drops the result: a report that fails is neither logged nor repeated here.
void GPS::unlockcAhievement(const std::string& id) { Sdk::ReportProgress(id, 100.0, [](bool) {}); }

void GPS::sendScore(const std::string& id, int score) {
    // The score is widened but not rescaled: 12.5 minutes arrives as 12500 and is sent as 12500.
    Sdk::ReportScore(static_cast<int64_t>(score), id, [](bool) {});
}

void GPS::ShareCatalog() {
    // Copies entry by entry into the SDK's own type, keeping the order of the lists.
    auto convert = [](const std::vector<GameServiceIds::Entry>& entries) {
        std::vector<ht::GameServiceEntry> out;
        for (const auto& e : entries) out.push_back({e.id, e.title});
        return out;
    };
    Sdk::SetCatalog(convert(GameServiceIds::Achievements()), convert(GameServiceIds::Leaderboards()));
}

}  // namespace hollowtide
