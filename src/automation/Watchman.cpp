/*
 * Works the office controls for the components derived from it. The controls are looked up once in
 * `Start`, so the flash and mask calls do nothing before it or when the scene lacks the object.
 */
#include "automation/Watchman.h"

#include "night/LeveController.h"
#include "night/Mask.h"
#include "night/OfficeDark.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hollowtide {

void Watchman::Start() {
    ht::Scene* scene = gameObject().scene();
    mask_ = scene->FindComponent<Mask>();
    cameraView_ = LeveController::Instance ? LeveController::Instance->cameraView : nullptr;
    if (ht::GameObject* door = scene->Find("left door")) leftDoor_ = door->GetComponent<OfficeDark>();
}

void Watchman::SetMask(bool on) {
    // `WearMask` flips the mask, so calling it when the state already matches would undo what was
    // asked.
    if (mask_ && LeveController::Instance->IsMaskWear() != on) mask_->WearMask();
}

void Watchman::SetMonitor(bool open) {
    auto* night = LeveController::Instance;
    if (night->IsCameraMenuOpen() != open) night->openCameraMenu();
}

void Watchman::FlashLeftDoor() {
    // A second flash while lit is ignored, which keeps each press paired with one release in
    // `EndFlash`.
    if (!leftDoor_ || leftDoorLit_) return;
    leftDoor_->OnPointerDown({});
    leftDoorLit_ = true;
}

void Watchman::EndFlash() {
    if (!leftDoorLit_ || !leftDoor_) return;
    leftDoor_->OnPointerUp({});
    leftDoorLit_ = false;
}

}  // namespace hollowtide
