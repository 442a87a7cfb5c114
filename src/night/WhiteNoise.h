// Marks the white-noise overlay of the camera monitor; its animation and hiss are the scene's.
#pragma once

#include "platform/core/Component.h"

namespace hollowtide {

class WhiteNoise : public ht::Component {};

}  // namespace hollowtide
