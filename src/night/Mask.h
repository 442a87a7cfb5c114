// The mask: a tap puts it on, a control of the scene takes it off; its animation and breathing follow the night
// controller's mask state, and it is gone once the night is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {
class Animator;
class AudioSource;
}  // namespace ht

namespace hollowtide {

class Mask : public ht::Component {
public:
    ht::Animator* animator = nullptr;
    ht::AudioSource* audioSource = nullptr;

    /// Puts the mask on or takes it off, if the night controller lets it.
    void WearMask();

    void Start() override;
    void OnDestroy() override;
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const ht::PointerEventData&) override;

private:
    void onGameOver();
    ht::Event<>::Id gameOverSubscription_ = 0;
};

}  // namespace hollowtide
