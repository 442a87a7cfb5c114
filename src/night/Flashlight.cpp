/*
 * Counts the night's charge down, passes it to the gauge, and below 0 sets chargeIsOver_, after
 * which SwitchOn has no effect.
 */
#include "night/Flashlight.h"

#include "night/FlashlightUI.h"
#include "progress/Parameters.h"

namespace hollowtide {

Flashlight::Flashlight(std::function<void()> onFinish) : _onFinish(std::move(onFinish)) {
    isOn_ = false;
    _flashlightСharge = Parameters::FlashlightStartCharge() * 2;
    chargeIsOver_ = false;
    // The gauge divides by this, so it takes the doubled charge: a start charge of 30 gives 60,
    // and 45 left fills 0.75.
    FlashlightUI::maxCharge = _flashlightСharge;
}

void Flashlight::SwitchOn() {
    if (!chargeIsOver_) isOn_ = true;
}

void Flashlight::SwitchOff() { isOn_ = false; }

void Flashlight::UpdateCharge(float deltaTime) {
    if (!isOn_) return;
    _flashlightСharge -= deltaTime;
    FlashlightUI::updateCharge(_flashlightСharge);
    // Exactly 0 still gives light; the next drain ends it.
    if (_flashlightСharge < 0) {
        isOn_ = false;
        chargeIsOver_ = true;
        if (_onFinish) _onFinish();
        FlashlightUI::ChargeOver();
    }
}

}  // namespace hollowtide
