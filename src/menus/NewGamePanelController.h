// The new-game panel: warns that a new game replaces the progress, asks for the difficulty, and then runs what
// the menu asked for (the newspaper of night 1).
#pragma once

#include <functional>

#include "progress/Parameters.h"
#include "platform/core/Component.h"

namespace ht {
class Button;
class GameObject;
}  // namespace ht

namespace hollowtide {

class NewGamePanelController : public ht::Component {
public:
    ht::GameObject* SaveGameWarning = nullptr;
    ht::Button* Easy = nullptr;
    ht::Button* Normal = nullptr;
    ht::Button* Hard = nullptr;

    /// Shows the panel; `startNightAction` runs once a difficulty has been chosen.
    void Show(std::function<void()> startNightAction);
    /// Hides the panel without starting anything (Escape, the close button).
    void Close();

private:
    void StartNewGame(Parameters::DifficultyLevel difficulty);

    std::function<void()> _startNightAction;
    bool buttonsBound_ = false;  // a tap starts one game however often the panel was shown
};

}  // namespace hollowtide
