// The darkness over the outdoor camera: thick until 00:45, then thinner by a tenth an hour.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {
class Image;
}

namespace hollowtide {

class OutdoorCameraDark : public ht::Component {
public:
    ht::Image* image = nullptr;  // on its own object, taken at start
    ht::Color imageColor;

    void setActive(bool active);

    void Start() override;
    void Update() override;
};

}  // namespace hollowtide
