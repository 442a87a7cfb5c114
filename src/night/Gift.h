// The gift of night 6: the first press opens it, once.
#pragma once

#include "platform/core/Component.h"

namespace ht {
class GameObject;
}

namespace hollowtide {

class Gift : public ht::Component {
public:
    ht::GameObject* open = nullptr;   // the opened gift
    ht::GameObject* close = nullptr;  // the closed gift

    /// Shows the gift (night 6).
    void Activate();

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const ht::PointerEventData&) override;
};

}  // namespace hollowtide
