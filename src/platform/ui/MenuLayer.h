// A screen or panel the keyboard works in. While it is the topmost active layer (the highest depth; of equals,
// the last made), the arrows and Tab move the focus among its controls only, and Escape raises onBack: a panel
// closes itself, a screen goes back to the one before.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {

class MenuLayer : public Component {
public:
    /// A screen is 0, a panel over it 1, a dialog over a panel 2.
    int depth = 0;
    /// Escape while this layer is on top; nothing happens when nobody listens.
    Event<> onBack;
};

}  // namespace ht
