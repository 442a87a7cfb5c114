// The flashlight's gauge on the screen, and the picture that says the light is spent.
#pragma once

#include "platform/core/Component.h"

namespace ht {
class Image;
}

namespace hollowtide {

class FlashlightUI : public ht::Component {
public:
    /// Set by the scene: a filled image (fill 1 is a full charge), and the spent picture, hidden at first.
    ht::Image* charge = nullptr;
    ht::Image* flashLightOverImage = nullptr;

    /// The charge that fills the gauge; the flashlight sets it to the night's start charge.
    static inline float maxCharge = 1;
    /// The gauge of the running night; set when its scene object is created.
    static inline FlashlightUI* instanse = nullptr;

    static void updateCharge(float charge);
    static void ChargeOver();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hollowtide
