/*
 * Puts up the screens that end or interrupt a night. Win and Lose are static ways to the live
 * instance; both hide the rest of the scene through CoverNight, then choose a screen by the
 * night's number. Pause, reached here by Escape or a lost focus, stops scaled time and holds the
 * scene's sounds, and Resume undoes both. The pause flag is static, so leaving for the menu has to
 * clear it too.
 */
#include "night/EndScreen.h"

#include <algorithm>
#include <string>

#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"
#include "services/GPS.h"

namespace hollowtide {

namespace {

void Show(ht::GameObject* screen) {
    if (screen) screen->SetActive(true);
}

}  // namespace

void EndScreen::Awake() { Instance = this; }

void EndScreen::Start() {
    auto* night = LeveController::Instance;
    if (!night) return;
    // Once: the night ends once.
    gameOverId_ = night->OnGameOver.Subscribe([this, night] {
        if (Hud) Hud->SetActive(false);
        night->OnGameOver.Unsubscribe(gameOverId_);
    });
}

void EndScreen::Update() {
    if (!ht::Input::GetKeyDown("Escape")) return;
    if (isPaused_)
        Resume();
    else
        Pause();
}

void EndScreen::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !isPaused_) Pause();
}

void EndScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EndScreen::Win() {
    if (Instance) Instance->ShowWin();
}

void EndScreen::Lose() {
    if (Instance) Instance->ShowLose();
}

void EndScreen::CoverNight() {
    ht::Scene* scene = gameObject().scene();
    if (!scene) return;
    const std::vector<const ht::GameObject*> screens = {&gameObject(), WinScreen,   LoseScreen,
                                                        EndlessEndScreen, FinalScreen, PauseScreen};
    // Only roots are compared, so a screen or a kept object must be a root itself: nested under
    // another root, it is hidden along with that one. Screens left null match nothing.
    for (auto& root : scene->roots()) {
        const ht::GameObject* o = root.get();
        if (std::find(screens.begin(), screens.end(), o) != screens.end()) continue;
        if (std::find(Kept.begin(), Kept.end(), o) != Kept.end()) continue;
        root->SetActive(false);
    }
}

void EndScreen::ShowWin() {
    CoverNight();
    if (Parameters::CurrentNight != 7) {
        Show(WinScreen);
        return;
    }
    // There is no second final newspaper: only Hard has its own.
    const int number = Parameters::Difficulty() == Parameters::DifficultyLevel::Hard ? 3 : 1;
    Show(FinalScreen);
    if (FinalScreen) ht::Assets::Instantiate("Newspapers/final" + std::to_string(number), *FinalScreen);
}

void EndScreen::ShowLose() {
    CoverNight();
    if (Parameters::CurrentNight == 8) {
        Show(EndlessEndScreen);
        const auto* night = LeveController::Instance;
        const int hour = night ? night->Hour() : 0;
        const int min = night ? night->Min() : 0;
        if (endlessResult) endlessResult->text = std::to_string(hour) + ":" + std::to_string(min);
        Analytics::endlessNight(hour);
        // The score is the whole time in minutes times 1000: 3 hours and 5 minutes make 185
        // minutes and a score of 185000.
        GPS::endlessNightmareScore((hour * 60 + min) * 1000);
        return;
    }
    Show(LoseScreen);
    const int number = ht::Random::Range(1, 3);
    if (LoseScreen) ht::Assets::Instantiate("Newspapers/gameOver" + std::to_string(number), *LoseScreen);
}

void EndScreen::Pause() {
    if (!LeveController::Instance || LeveController::NightIsOver()) return;
    ht::Time::timeScale = 0;
    Show(PauseScreen);
    isPaused_ = true;
    // The night's sounds stop with its clock: a call or a step heard under the pause screen would run ahead of it.
    if (ht::Scene* scene = gameObject().scene()) ht::AudioSource::HoldAll(*scene);
}

void EndScreen::Resume() {
    ht::Time::timeScale = 1;
    if (PauseScreen) PauseScreen->SetActive(false);
    // Tested before the flag is cleared, so sounds are released only after a pause; a Resume
    // without one just sets the time scale and hides the screen.
    if (isPaused_)
        if (ht::Scene* scene = gameObject().scene()) ht::AudioSource::ReleaseAll(*scene);
    isPaused_ = false;
}

void EndScreen::OpenMainMenu() {
    // This way out does not pass through Resume, so it resets the time scale and the flag itself.
    // Otherwise the static flag would still report a pause in the menu.
    ht::Time::timeScale = 1;
    isPaused_ = false;
    ht::SceneManager::LoadScene("StartScene");
}

}  // namespace hollowtide
