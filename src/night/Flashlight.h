// The flashlight: seconds of light that drain only while it is on and are never refilled during a night.
#pragma once

#include <functional>

namespace hollowtide {

class Flashlight {
public:
    /// A full charge for tonight; `onFinish` is called once, in the frame the charge runs out.
    explicit Flashlight(std::function<void()> onFinish);

    void SwitchOn();
    void SwitchOff();
    /// Drains the light by the frame's scaled time while it is on.
    void UpdateCharge(float deltaTime);

    bool IsOn() const { return isOn_; }
    bool ChargeIsOver() const { return chargeIsOver_; }
    /// Seconds of light left (a little below 0 once spent).
    float Charge() const { return _flashlightСharge; }

private:
    float _flashlightСharge = 0;
    std::function<void()> _onFinish;
    bool isOn_ = false;
    bool chargeIsOver_ = false;
};

}  // namespace hollowtide
