#include "night/OutdoorCameraDark.h"

#include "night/LeveController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace hollowtide {

void OutdoorCameraDark::setActive(bool active) { gameObject().SetActive(active); }

void OutdoorCameraDark::Start() {
    image = gameObject().GetComponent<ht::Image>();
    if (image) imageColor = image->color;
}

// Dawn comes to the yard: from 00:45 on the dark thins by a tenth an hour.
void OutdoorCameraDark::Update() {
    if (!image || !LeveController::Instance) return;
    const int minutes = LeveController::Instance->Min() + LeveController::Instance->Hour() * 60;
    const float x = static_cast<float>(minutes - 45);
    imageColor.a = x > 0 ? 0.8f - x / 600 : 0.8f;
    image->color = imageColor;
}

}  // namespace hollowtide
