// The info screen of one animatronic (scene "AnimatronicInfo"). Which one it shows travels in `animatronicId`:
// whoever opens the screen (a card, a deep link) sets it first, then loads the scene.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace hollowtide {

class AinimatronicInfoController : public ht::Component {
public:
    /// The `id` of the animatronic the info screen shows; kept across scenes for the life of the app.
    static inline int32_t animatronicId = 1;
};

}  // namespace hollowtide
