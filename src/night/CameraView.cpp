/*
 * Draws the panel from one piece of state, currentCam. OpenCam changes it and openCamMenu keeps
 * it; both then call updateCameraView, which sets the title, picture, overlays, light button and
 * door to match. The two buttons are wired in Awake: the light depends on the room, the shock does
 * not. PlayWhiteNoise serves moves made elsewhere and refreshes only the static and the figures.
 */
#include "night/CameraView.h"

#include "night/CameraDark.h"
#include "night/LeveController.h"
#include "night/OutdoorCameraDark.h"
#include "night/UniqueEventsController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hollowtide {

namespace {

// Matches anywhere in the name, so a room gets the dark overlay and the light button just by
// having "vent" in its name.
bool IsVent(const std::string& cam) { return cam.find("vent") != std::string::npos; }

ht::SpritePtr RoomPicture(const std::string& cam) { return ht::Assets::LoadSprite("Images/cameras/" + cam); }

}  // namespace

void CameraView::Awake() {
    Instance = this;
    audioSource = gameObject().GetComponent<ht::AudioSource>();
    if (lightButton) lightButton->onClick.Subscribe([this] { lightOn(); });
    if (shockButton) shockButton->onClick.Subscribe([this] { shockClick(); });
    rightDoorIsClose = UniqueEventsController::RightDoorIsClose();
}

void CameraView::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraView::DecodeAhead() const {
    ht::DecodeShownPicturesAhead(gameObject());
    if (ht::SpritePtr picture = RoomPicture(currentCam)) picture->DecodeAhead();
}

void CameraView::openCamMenu(bool isOpen) {
    // Activation comes first because the first showing runs Awake, which reads rightDoorIsClose.
    // In the other order the first redraw of "main hall2" would leave a closed door out.
    gameObject().SetActive(isOpen);
    updateCameraView();
}

void CameraView::OpenCam(const std::string& name) {
    currentCam = name;
    updateCameraView();
    Play(cameraSwitchAudio);
}

void CameraView::PlayWhiteNoise(const std::string& cam1, const std::string& cam2) {
    // Both rooms of the move are tested, since a figure must vanish from the room it leaves as
    // well as appear in the one it enters.
    if (currentCam != cam1 && currentCam != cam2) return;
    // Off and on again restarts the static's animation and hiss from their beginning.
    if (whiteNoise) {
        whiteNoise->SetActive(false);
        whiteNoise->SetActive(true);
    }
    onShowRoom.Raise(currentCam);
}

void CameraView::updateCameraView() {
    onShowRoom.Raise(currentCam);
    if (cameraText) cameraText->text = ht::StringTables::GetLocalizedString("Cameras", currentCam);
    if (outdoorCameraDark) outdoorCameraDark->setActive(currentCam == "outdoor");
    if (generatorDark) generatorDark->setActive(currentCam == "generator");
    // Besides showing or hiding the overlay, setActive stops a running fade and restores full
    // darkness, so going from a lit vent to another vent starts dark.
    if (cameraDark) cameraDark->setActive(IsVent(currentCam));
    if (lightButton) lightButton->gameObject().SetActive(currentCam == "generator" || IsVent(currentCam));
    if (cameraImage) {
        cameraImage->sprite = RoomPicture(currentCam);
        // Decoded on a thread of its own: the switch's frame only uploads it, a frame or two later at worst.
        if (cameraImage->sprite) cameraImage->sprite->DecodeAhead();
    }
    if (officeRightDoor) officeRightDoor->SetActive(rightDoorIsClose && currentCam == "main hall2");
}

void CameraView::lightOn() {
    // In other rooms a press does nothing. Only the generator's light is also passed to the
    // night's controller.
    if (IsVent(currentCam)) {
        if (cameraDark) cameraDark->OnLightButtonClick();
        Play(cameraLightAudio);
    } else if (currentCam == "generator") {
        if (generatorDark) generatorDark->OnLightButtonClick();
        Play(cameraLightAudio);
        if (LeveController::Instance) LeveController::Instance->OnGeneratorLight();
    }
}

void CameraView::shockClick() {
    // A night without Bob still gives the shock its sound.
    onShock.Raise();
    Play(shockAudio);
}

void CameraView::Play(const ht::AudioClipPtr& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace hollowtide
