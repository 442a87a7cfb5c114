/*
 * Passes static calls on to the live gauge and drops them when there is none, so the flashlight
 * can drain without a gauge on the screen.
 */
#include "night/FlashlightUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace hollowtide {

void FlashlightUI::Awake() { instanse = this; }

void FlashlightUI::OnDestroy() {
    if (instanse == this) instanse = nullptr;
}

void FlashlightUI::updateCharge(float value) {
    if (instanse && instanse->charge && maxCharge != 0) instanse->charge->SetFillAmount(value / maxCharge);
}

void FlashlightUI::ChargeOver() {
    if (instanse && instanse->flashLightOverImage) instanse->flashLightOverImage->gameObject().SetActive(true);
}

}  // namespace hollowtide
