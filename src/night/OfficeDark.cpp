/*
 * Turns a press on a dark zone into a request to the night controller and fades the zone's overlay
 * by its alpha. The controller keeps a pointer to the lit zone and darkens it itself when the
 * charge runs out.
 */
#include "night/OfficeDark.h"

#include "night/EndScreen.h"
#include "night/LeveController.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hollowtide {

void OfficeDark::Start() {
    spriteRenderer = gameObject().GetComponent<ht::SpriteRenderer>();
    if (spriteRenderer) color = spriteRenderer->color;
}

void OfficeDark::OnDestroy() {
    // The controller must not keep a pointer to a destroyed zone, which it would read in its next
    // Update.
    if (LeveController::Instance) LeveController::Instance->Forget(*this);
}

void OfficeDark::OnPointerDown(const ht::PointerEventData&) {
    auto* controller = LeveController::Instance;
    if (controller && controller->SwitchOnFlashlight(this) && !EndScreen::IsPaused()) SwitchOnLight();
}

void OfficeDark::OnPointerUp(const ht::PointerEventData&) {
    SwitchOffLight();
    if (LeveController::Instance) LeveController::Instance->SwitchOffFlashlight();
}

// Alpha 0 makes the overlay transparent, so the view behind it shows.
void OfficeDark::SwitchOnLight() { SetAlpha(0); }

void OfficeDark::SwitchOffLight() { SetAlpha(1); }

void OfficeDark::SetAlpha(float alpha) {
    color.a = alpha;
    if (spriteRenderer) spriteRenderer->color = color;
}

}  // namespace hollowtide
