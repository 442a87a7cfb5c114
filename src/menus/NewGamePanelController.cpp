/*
 * Opens the panel with an action to run later; a difficulty button then hides it, stores the
 * difficulty, starts the new game and runs that action.
 */
#include "menus/NewGamePanelController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace hollowtide {

void NewGamePanelController::Show(std::function<void()> startNightAction) {
    gameObject().SetActive(true);
    if (SaveGameWarning) SaveGameWarning->SetActive(Parameters::isGameStarted());
    _startNightAction = std::move(startNightAction);
    // Later calls skip only the subscriptions. The handlers read the stored action when tapped, so
    // they run the one from the latest Show.
    if (buttonsBound_) return;
    buttonsBound_ = true;
    using Level = Parameters::DifficultyLevel;
    if (Easy) Easy->onClick.Subscribe([this] { StartNewGame(Level::Easy); });
    if (Normal) Normal->onClick.Subscribe([this] { StartNewGame(Level::Normal); });
    if (Hard) Hard->onClick.Subscribe([this] { StartNewGame(Level::Hard); });
}

void NewGamePanelController::Close() { gameObject().SetActive(false); }

void NewGamePanelController::StartNewGame(Parameters::DifficultyLevel difficulty) {
    gameObject().SetActive(false);
    Parameters::Difficulty(difficulty);
    Parameters::StartNewGame();
    // Runs last because the menu's action picks its newspaper from the progress that StartNewGame
    // has just set up.
    if (_startNightAction) _startNightAction();
}

}  // namespace hollowtide
