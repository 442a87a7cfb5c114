/*
 * Keeps the mask's animation and sound in step with the night controller, which alone holds the
 * worn state. A tap or a scene control ends in WearMask, which asks the controller first and then
 * copies its answer to the animator and the audio source.
 */
#include "night/Mask.h"

#include "night/LeveController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace hollowtide {

void Mask::Start() {
    animator = gameObject().GetComponent<ht::Animator>();
    audioSource = gameObject().GetComponent<ht::AudioSource>();
    if (LeveController::Instance)
        gameOverSubscription_ = LeveController::Instance->OnGameOver.Subscribe([this] { onGameOver(); });
}

void Mask::OnDestroy() {
    // Zero means not subscribed: either no controller existed at Start, or onGameOver has already
    // withdrawn the handler.
    if (gameOverSubscription_ && LeveController::Instance)
        LeveController::Instance->OnGameOver.Unsubscribe(gameOverSubscription_);
    gameOverSubscription_ = 0;
}

void Mask::OnPointerClick(const ht::PointerEventData&) {
    // A tap only puts the mask on; taking it off is the scene control's job.
    if (LeveController::Instance && !LeveController::Instance->IsMaskWear()) WearMask();
}

void Mask::WearMask() {
    auto* controller = LeveController::Instance;
    // The controller's WearMask flips the state itself; when it refuses, the animation and sound
    // must stay as they are.
    if (!controller || !controller->WearMask()) return;
    const bool worn = controller->IsMaskWear();
    if (animator) animator->SetBool("IsMaskWear", worn);
    if (audioSource) {
        if (worn)
            audioSource->Play();
        else
            audioSource->Pause();
    }
}

void Mask::onGameOver() {
    ht::GameObject::Destroy(gameObject());
    if (LeveController::Instance) LeveController::Instance->OnGameOver.Unsubscribe(gameOverSubscription_);
    gameOverSubscription_ = 0;
}

}  // namespace hollowtide
