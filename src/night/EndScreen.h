// The screens over the office when a night ends or is paused, the pause flag the night's controls respect, and
// the way back to the main menu.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Text;
}  // namespace ht

namespace hollowtide {

class EndScreen : public ht::Component {
public:
    // Set by the scene; all hidden at first.
    ht::GameObject* WinScreen = nullptr;
    ht::GameObject* LoseScreen = nullptr;
    ht::GameObject* EndlessEndScreen = nullptr;
    ht::GameObject* FinalScreen = nullptr;
    ht::GameObject* PauseScreen = nullptr;
    ht::Text* endlessResult = nullptr;
    /// The night's controls over the view (clock, gauge, pause and camera buttons, mask bar): gone once the night
    /// ends, so that the jumpscare covers the whole view.
    ht::GameObject* Hud = nullptr;
    /// The scene's roots that the win and lose screens leave as they are (the hosts of the enemies' routines); every
    /// other root but the screens (the office, its figures, the phone, the monitor, the HUD) is hidden when one
    /// shows, so that nothing of the night is seen or heard through it.
    std::vector<const ht::GameObject*> Kept;

    /// The game is paused (time scale 0). It outlives the scene; the ways out of the pause clear it.
    static bool IsPaused() { return isPaused_; }
    /// Forgets a pause that no way out cleared (the scene went first): for a fresh start of the game's state.
    static void ForgetPause() { isPaused_ = false; }
    /// The end screen of the running night; set when its scene object is created.
    static inline EndScreen* Instance = nullptr;

    static void Win();
    static void Lose();
    /// Pauses a night that is being played; a night that is over (its jumpscare, its end screens) is not paused.
    void Pause();
    void Resume();
    void OpenMainMenu();

    void Awake() override;
    void Start() override;
    /// Escape pauses the night and, on the pause screen, resumes it.
    void Update() override;
    /// A lost focus pauses the night, so that the pause screen is up when the player comes back.
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    static inline bool isPaused_ = false;
    uint64_t gameOverId_ = 0;
    void ShowWin();
    void ShowLose();
    void CoverNight();
};

}  // namespace hollowtide
