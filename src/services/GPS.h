// The game-services component. Its scene half signs the player in when its scene starts, reads the cloud copy of
// the story progress (highest night and difficulty) into a label, makes it the local progress when the player
// presses Load, and writes the local progress to the cloud when the player presses Save: two whole values that
// replace each other, never merged. Most steps send a "GPS" diagnostic line to analytics.
// Its static half reports achievements and the Endless Nightmare's scores, so the night can report without a GPS
// of its own; every qualifying event is reported again, since the game keeps no record of what it unlocked.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/sdk/GameServiceSdk.h"
#include "progress/Parameters.h"

namespace ht {
class Text;
}

namespace hollowtide {

class GPS : public ht::Component {
public:
    /// The one cloud slot of a player's account.
    static constexpr const char* kSlotName = "SaveGame";
    /// The string table of the panel's texts.
    static constexpr const char* kTable = "GameServices";

    /// Built at sign-in, with the saved games on.
    static inline std::optional<ht::GameServiceConfiguration> clientConfiguration;

    /// Shows the local progress.
    ht::Text* CurrentProgress = nullptr;
    /// Shows the cloud progress, or that none was found.
    ht::Text* SavedProgress = nullptr;

    /// The night read from the cloud; -1 while nothing was read.
    int loadedMaxAvailableNight = -1;
    Parameters::DifficultyLevel loadedDifficulty = Parameters::DifficultyLevel::Easy;

    /// Signs in if needed (and then reads the cloud copy), and shows the local progress.
    void Start() override;

    /// Starts the provider with the configuration and asks it to sign the player in.
    void Login(ht::GameServiceSdk::Interactivity interactivity, const ht::GameServiceConfiguration& configuration);
    /// Opens the cloud slot for reading.
    void LoadGame();
    /// Button: makes the cloud progress read after sign-in the local progress.
    void LoadClick();
    /// Button: writes the local progress to the cloud slot.
    void SaveGame();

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

    /// The cloud slot's content for a progress: "3|Normal".
    static std::string SavedString(int night, Parameters::DifficultyLevel difficulty);
    /// The night and difficulty of a cloud slot's content: the text split at every "|" (empty pieces kept), a
    /// decimal integer first and an exact difficulty name second; further pieces are ignored. Throws
    /// std::invalid_argument naming what is wrong.
    static std::pair<int, Parameters::DifficultyLevel> ParseSavedString(const std::string& loadData);

private:
    void ConfigreGPS();
    void SignedIn(const std::string& status);
    void LoadGameOpen(const std::string& status, const ht::SavedGameMetadata& metadata);
    void LoadCallback(const std::string& status, const std::vector<uint8_t>& data);
    void LoadSavedString(const std::string& loadData);
    void SaveGameOpen(const std::string& status, const ht::SavedGameMetadata& metadata);
    static std::string GetSavedString();
    void SaveCallback(const std::string& status, const ht::SavedGameMetadata& metadata);

    /// Shows a progress ("Night 3" above "Difficult Normal") on a label, following the locale.
    static void ShowProgress(ht::Text* label, int night, Parameters::DifficultyLevel difficulty);
    /// Shows an entry of the table on a label, following the locale.
    static void Show(ht::Text* label, const std::string& key, std::vector<std::string> arguments = {});
    /// What the player sees when the cloud copy cannot be read, with the "Exception" event of the failure.
    void CloudFailed(const std::exception& failure);
    /// Wraps a provider callback so that it is dropped when this component is gone by the time it comes.
    template <typename... Args, typename Method>
    std::function<void(Args...)> WhileAlive(Method method);

    static void unlockcAhievement(const std::string& id);
    static void sendScore(const std::string& id, int score);
    /// Tells the SDK what its screens list.
    static void ShareCatalog();

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hollowtide
