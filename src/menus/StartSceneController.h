// The main menu: shows the player's progress, lets the modes that progress has opened be pressed, and leads to the
// nights (through the night's newspaper), the Info scene, the Custom Nightmare settings and the lab.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace ht {
class Button;
class GameObject;
class LocalizedText;
}  // namespace ht

namespace hollowtide {

class NewGamePanelController;

class StartSceneController : public ht::Component {
public:
    ht::GameObject* newspaper = nullptr;  // the night's newspaper is placed under it
    ht::GameObject* StatsView = nullptr;
    ht::LocalizedText* currentNightText = nullptr;  // "Current night N"
    ht::LocalizedText* difficultText = nullptr;     // "Difficult NAME"
    ht::Button* ContinueGameButton = nullptr;
    ht::Button* EndlessNightmareButton = nullptr;
    ht::Button* CustomNightmareButton = nullptr;
    NewGamePanelController* newGamePanel = nullptr;
    ht::Button* CreativeLabButton = nullptr;
    ht::GameObject* LabNotAvailableText = nullptr;

    void Start() override;
    void OnDestroy() override;

    void NewGame();
    /// The newspaper of the highest night reached; the night itself opens from it.
    void openNewspaper();
    /// Puts the newspaper away again, back to the menu (Escape on the newspaper).
    void CloseNewspaper();
    void OpenNight();
    void OpenInfo();
    void RunEndlessNightmare();
    void RunCustomNightmare();
    void OpenCreativeAnimatronicsLab();

private:
    void ShowProgress();

    ht::GameObject* page_ = nullptr;  // the newspaper shown now
    uint64_t localeSubscription_ = 0;
};

}  // namespace hollowtide
