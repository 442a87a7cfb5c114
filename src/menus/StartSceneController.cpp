#include "menus/StartSceneController.h"

#include <string>

#include "menus/NewGamePanelController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/services/StringTables.h"
#include "platform/ui/LocalizedText.h"
#include "services/Analytics.h"

namespace hollowtide {

namespace {
// The difficulty's name as the menu shows it, from the table in the player's language.
std::string DifficultyKey() { return "difficulty" + Parameters::DifficultyName(Parameters::Difficulty()); }
}  // namespace

void StartSceneController::Start() {
    const bool started = Parameters::isGameStarted();
    if (StatsView) StatsView->SetActive(started);
    if (ContinueGameButton) ContinueGameButton->gameObject().SetActive(started);
    if (started) {
        ShowProgress();
        // The difficulty's name is a text of its own: it follows a change of language too.
        localeSubscription_ = ht::StringTables::selectedLocaleChanged.Subscribe([this] { ShowProgress(); });
    }
    if (EndlessNightmareButton) EndlessNightmareButton->interactable = Parameters::EndlessNightmareUnlocked();
    if (CustomNightmareButton) CustomNightmareButton->interactable = Parameters::CustomNightmareUnlocked();
    // The lab opens once night 1 has been won; until then the scene keeps it closed with its note.
    if (Parameters::MaxAvailableNight() >= 2) {
        if (CreativeLabButton) CreativeLabButton->interactable = true;
        if (LabNotAvailableText) LabNotAvailableText->SetActive(false);
    }
}

void StartSceneController::OnDestroy() {
    if (localeSubscription_) ht::StringTables::selectedLocaleChanged.Unsubscribe(localeSubscription_);
}

void StartSceneController::ShowProgress() {
    if (currentNightText) currentNightText->SetArguments({std::to_string(Parameters::MaxAvailableNight())});
    if (difficultText) difficultText->SetArguments({ht::StringTables::GetLocalizedString("MainMenu", DifficultyKey())});
}

void StartSceneController::NewGame() {
    if (newGamePanel) newGamePanel->Show([this] { openNewspaper(); });
}

void StartSceneController::openNewspaper() {
    Parameters::CurrentNight = Parameters::MaxAvailableNight();
    if (!newspaper) return;
    if (page_) ht::GameObject::Destroy(*page_);
    page_ = ht::Assets::Instantiate("Newspapers/" + std::to_string(Parameters::CurrentNight), *newspaper);
    // The page goes under the button that opens the night.
    if (page_) page_->SetAsFirstSibling();
    newspaper->SetActive(true);
}

void StartSceneController::CloseNewspaper() {
    if (!newspaper) return;
    newspaper->SetActive(false);
}

void StartSceneController::OpenNight() {
    ht::SceneManager::LoadScene("Game");
    Analytics::StartNight(Parameters::CurrentNight);
}

void StartSceneController::OpenInfo() { ht::SceneManager::LoadScene("Info"); }

void StartSceneController::RunEndlessNightmare() {
    Parameters::CurrentNight = 8;
    ht::SceneManager::LoadScene("Game");
}

void StartSceneController::RunCustomNightmare() {
    Parameters::CurrentNight = 9;
    ht::SceneManager::LoadScene("CustonNightmareSettings");
}

void StartSceneController::OpenCreativeAnimatronicsLab() { ht::SceneManager::LoadScene("CreativeAnimatronicsLab"); }

}  // namespace hollowtide
