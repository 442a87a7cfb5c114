/*
 * Runs one appearance: Activate shows the trigger, a tap brings up the figure and starts listening
 * for lights, and a light at the right door ends the listening and sends the figure off. A
 * lightSubscription_ of 0 means not listening, which guards against subscribing twice.
 */
#include "night/Ghost.h"

#include "night/LeveController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/PointerHit.h"
#include "services/Analytics.h"
#include "services/GPS.h"

namespace hollowtide {

void Ghost::Activate() { gameObject().SetActive(true); }

void Ghost::OnPointerClick(const ht::PointerEventData&) {
    // Without its collider the trigger cannot be tapped again.
    if (auto* collider = gameObject().GetComponent<ht::BoxCollider2D>()) ht::GameObject::Destroy(*collider);
    if (ghost) ghost->SetActive(true);
    if (LeveController::Instance && !lightSubscription_)
        lightSubscription_ = LeveController::Instance->onLightOn.Subscribe([this](const std::string& name) { onLight(name); });
    Analytics::Ghost(true);
}

void Ghost::onLight(const std::string& name) {
    if (name != "right door") return;
    if (LeveController::Instance) LeveController::Instance->onLightOn.Unsubscribe(lightSubscription_);
    lightSubscription_ = 0;
    // The figure may have gone already, tapped away on its own.
    const ht::Scene* scene = gameObject().scene();
    // The scene is searched before the figure is used, so one that has gone is neither animated
    // nor reported as driven off by the light.
    if (!ghost || !scene || !ht::PointerHit::InScene(*scene, ghost)) return;
    if (auto* animator = ghost->GetComponent<ht::Animator>()) animator->SetBool("Present", false);
    Analytics::Ghost(false);
    GPS::ghostDisapear();
}

void Ghost::OnDestroy() {
    // The handler holds this, so it must not stay subscribed after the component is gone.
    if (lightSubscription_ && LeveController::Instance) LeveController::Instance->onLightOn.Unsubscribe(lightSubscription_);
    lightSubscription_ = 0;
}

}  // namespace hollowtide
