// The darkness over the vent cameras, or over the generator camera. A light press makes the picture fully
// visible and the darkness comes back over one second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {
class Image;
}

namespace hollowtide {

class CameraDark : public ht::Component {
public:
    ht::Image* image = nullptr;  // set by the scene
    ht::Color imageColor;

    void setActive(bool active);
    /// Starts the light fade on this overlay.
    void OnLightButtonClick();

    void OnDisable() override;

private:
    ht::TimedRoutine LightFade();
};

}  // namespace hollowtide
