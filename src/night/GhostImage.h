// The ghost figure itself: tapped, it leaves without a word; when its leave animation ends it takes its parent
// with it.
#pragma once

#include "platform/core/Component.h"

namespace hollowtide {

class GhostImage : public ht::Component {
public:
    void Activate();
    /// Called by the end of the leave animation.
    void OnDisapear();

    bool WantsPointer() const override { return true; }
    void OnPointerClick(const ht::PointerEventData&) override;
};

}  // namespace hollowtide
