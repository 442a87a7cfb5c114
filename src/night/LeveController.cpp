/*
 * Runs one night as a set of guarded state changes that other components request through Instance.
 * Start builds the flashlight and starts the clock routine, whose callbacks lead to updateClock
 * and onTimeEnd; Update drains the flashlight and passes the lit zone to listeners. Victory and
 * Lose both go through gameOver, and once isGameOver is set the monitor and mask no longer change
 * and the flashlight cannot be switched on. The lit zone is a borrowed pointer, so a zone that is
 * destroyed has to be withdrawn through Forget.
 */
#include "night/LeveController.h"

#include <cstdio>

#include "night/CameraView.h"
#include "night/Clock.h"
#include "night/EndScreen.h"
#include "night/Flashlight.h"
#include "night/OfficeDark.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "progress/CustonMightmareSettings.h"
#include "progress/Parameters.h"
#include "services/Analytics.h"
#include "services/GPS.h"

namespace hollowtide {

using namespace ht;

namespace {

// The clock belongs to its routine: it lives exactly as long as the minutes are counted.
TimedRoutine RunClock(std::unique_ptr<Clock> clock) { co_await clock->TimeUpdator(); }

}  // namespace

// Defined here, where Flashlight is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
LeveController::LeveController() = default;
LeveController::~LeveController() = default;

void LeveController::Awake() { Instance = this; }

void LeveController::OnDestroy() {
    // Another controller may have taken Instance over in its Awake, so it is cleared only by the
    // one it points to.
    if (Instance == this) Instance = nullptr;
}

void LeveController::Start() {
    audioSource = gameObject().GetComponent<AudioSource>();
    _flashlight = std::make_unique<Flashlight>([this] { onFlashlightChargeIsOver(); });
    isCameraMenuOpen_ = false;
    min_ = 0;
    hour_ = 0;
    if (enemies && createEnemies) createEnemies(*this);
    const bool endless =
        Parameters::CurrentNight == 8 || (Parameters::CurrentNight == 9 && CustonMightmareSettings::EndlessNightmare());
    // 360 is 6 * 60 minutes, so an ordinary night ends at 06:00; an endless one passes -1 in place
    // of an end time.
    const int endTime = endless ? -1 : 360;
    StartRoutine(RunClock(std::make_unique<Clock>([this](int time) { updateClock(time); }, [this] { onTimeEnd(); },
                                                  endTime)));
}

void LeveController::Update() {
    // Draining comes first: if this call reports the charge spent, the zone is already null below
    // and no listener hears of it this frame.
    if (_flashlight) _flashlight->UpdateCharge(Time::deltaTime);
    if (activeOfficeDark && onLightOn.Count() > 0) onLightOn.Raise(activeOfficeDark->Pos());
}

void LeveController::Forget(const OfficeDark& zone) {
    if (activeOfficeDark == &zone) activeOfficeDark = nullptr;
}

void LeveController::updateClock(int time) {
    if (isGameOver) return;
    // The time is in minutes since midnight: 75 gives hour 1 and minute 15, shown as "01:15 AM".
    min_ = time % 60;
    hour_ = time / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d AM", hour_, min_);
    if (timeText) timeText->text = text;
}

void LeveController::onTimeEnd() {
    if (!isGameOver) Victory();
}

void LeveController::Victory() {
    // Closes the night before anything else, so that an attack arriving later returns early in
    // Lose.
    gameOver();
    Parameters::MaxAvailableNight(Parameters::CurrentNight + 1);
    EndScreen::Win();
    Play(victoryAudio);
    Analytics::Win();
    GPS::NightEnd(Parameters::CurrentNight);
}

void LeveController::Lose() {
    if (isGameOver) return;
    gameOver();
    StartRoutine(LoseScreen());
}

TimedRoutine LeveController::LoseScreen() {
    co_await WaitForSeconds(4);
    EndScreen::Lose();
}

void LeveController::gameOver() {
    if (isGameOver) return;
    if (isCameraMenuOpen_) {
        if (cameraView) cameraView->openCamMenu(false);
    }
    // Listeners run before the flag is set, so IsGameOver() still answers false inside their
    // handlers.
    if (OnGameOver.Count() > 0) OnGameOver.Raise();
    isGameOver = true;
}

void LeveController::openCameraMenu() {
    // Monitor and mask exclude each other: this refuses while the mask is worn, and WearMask
    // refuses while the monitor is open.
    if (isMaskWear_ || isGameOver || EndScreen::IsPaused()) return;
    Play(camMenuOpenClose);
    isCameraMenuOpen_ = !isCameraMenuOpen_;
    if (cameraView) cameraView->openCamMenu(isCameraMenuOpen_);
}

bool LeveController::WearMask() {
    if (isCameraMenuOpen_ || isGameOver || EndScreen::IsPaused()) return false;
    isMaskWear_ = !isMaskWear_;
    Play(isMaskWear_ ? maskInAudio : maskOutAudio);
    return true;
}

bool LeveController::SwitchOnFlashlight(OfficeDark* officeDark) {
    if (isCameraMenuOpen_ || isGameOver) return false;
    if (!_flashlight || _flashlight->ChargeIsOver()) return false;
    if (EndScreen::IsPaused()) return false;
    _flashlight->SwitchOn();
    Play(flashlightAudio);
    activeOfficeDark = officeDark;
    return true;
}

void LeveController::SwitchOffFlashlight() {
    if (isCameraMenuOpen_) return;
    activeOfficeDark = nullptr;
    if (_flashlight) _flashlight->SwitchOff();
    Play(flashlightAudio);
}

void LeveController::onFlashlightChargeIsOver() {
    // The finger may still be down, so the zone is darkened from here; clearing the pointer stops
    // Update from reporting it.
    if (activeOfficeDark) {
        activeOfficeDark->SwitchOffLight();
        activeOfficeDark = nullptr;
    }
    Analytics::onFlashlightChargeIsOver();
}

void LeveController::OnGeneratorLight() { onGeneratorLight.Raise(); }

void LeveController::DamageGenerator() {
    if (isCameraMenuOpen_) openCameraMenu();
    if (Computer) Computer->SetActive(false);
}

void LeveController::updatePos(const std::string& prevPos, const std::string& newPos) {
    // With no footsteps set the range is empty, and the bounds check below rejects any index drawn
    // from it.
    const int index = Random::Range(0, static_cast<int>(moveNoise.size()));
    // The enemies walk on after the night is over, unheard behind the end screens.
    if (index >= 0 && index < static_cast<int>(moveNoise.size()) && audioSource && !isGameOver)
        audioSource->PlayOneShot(moveNoise[index]);
    onMove.Raise(prevPos, newPos);
    if (isCameraMenuOpen_) {
        if (CameraView::Instance) CameraView::Instance->PlayWhiteNoise(prevPos, newPos);
    }
}

void LeveController::Play(const AudioClipPtr& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace hollowtide
