/*
 * Chooses the night's scripted events from Parameters::CurrentNight once, in Start, and leaves the
 * delayed ones to two routines that wait a random time. Changes to the fool's picture go through
 * setFoolSprite, which also reports them to the night controller as a move from "outdoor" to
 * "outdoor".
 */
#include "night/UniqueEventsController.h"

#include <string>

#include "night/Ghost.h"
#include "night/Gift.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hollowtide {

bool UniqueEventsController::RightDoorIsClose() { return Parameters::CurrentNight < 3; }

void UniqueEventsController::Start() {
    const int night = Parameters::CurrentNight;
    if (night < 4) {
        setFoolSprite(0);
    } else if (night == 4) {
        // The routine waits at least 80 seconds before it changes the picture, so pose 0 set next
        // is what the player sees first.
        StartRoutine(MurderRoutine());
        setFoolSprite(0);
    } else {
        setFoolSprite(2);
    }
    if (night == 2 || night == 6) StartRoutine(EventSoundRoutine());
    if (night == 6 && gift) gift->Activate();
    if (night == 7 && ghost) ghost->Activate();
    if (officeRightDoor) officeRightDoor->SetActive(RightDoorIsClose());
}

// The pose indexes both anchor arrays unchecked, so it must be 0, 1 or 2; it also picks the
// sprite, pose 2 loading "Images/events/fool2".
void UniqueEventsController::setFoolSprite(int pose) {
    if (foolImage) {
        foolImage->sprite = ht::Assets::LoadSprite("Images/events/fool" + std::to_string(pose));
        // Each pose has its own framing on the outdoor picture; the picture fills exactly that rectangle.
        if (auto* rect = foolImage->gameObject().GetComponent<ht::RectTransform>())
            rect->SetAnchors(foolAnchorMMin[pose], foolAnchorMax[pose], {0, 0}, {0, 0});
    }
    // Whoever watches the yard hears it, and the outdoor camera redraws if it is on the screen.
    if (LeveController::Instance) LeveController::Instance->updatePos("outdoor", "outdoor");
}

ht::TimedRoutine UniqueEventsController::MurderRoutine() {
    co_await ht::WaitForSeconds(ht::Random::Range(80.0f, 120.0f));
    setFoolSprite(1);
}

ht::TimedRoutine UniqueEventsController::EventSoundRoutine() {
    co_await ht::WaitForSeconds(ht::Random::Range(150.0f, 200.0f));
    // The night number is part of the asset name: night 6 loads "Audio/event/6 night".
    const std::string path = "Audio/event/" + std::to_string(Parameters::CurrentNight) + " night";
    if (auto* source = gameObject().GetComponent<ht::AudioSource>()) {
        if (auto clip = ht::Assets::LoadClip(path)) source->PlayOneShot(clip);
    }
}

}  // namespace hollowtide
