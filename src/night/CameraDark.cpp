#include "night/CameraDark.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace hollowtide {

void CameraDark::setActive(bool active) {
    if (image) imageColor = image->color;
    StopAllRoutines();
    if (image) image->color.a = 1;
    gameObject().SetActive(active);
}

void CameraDark::OnLightButtonClick() { StartRoutine(LightFade()); }

void CameraDark::OnDisable() {
    if (image) image->color.a = 1;
}

// The light shows the room at once; the dark creeps back over one second of game time.
ht::TimedRoutine CameraDark::LightFade() {
    float alpha = 0;
    do {
        alpha += ht::Time::deltaTime;
        if (image) image->color = ht::Color{imageColor.r, imageColor.g, imageColor.b, alpha};
        co_await ht::EndOfFrame();
    } while (alpha < 1);
}

}  // namespace hollowtide
