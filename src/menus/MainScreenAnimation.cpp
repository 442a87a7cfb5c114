/*
 * Runs two endless routines side by side, one swapping the title picture and one alternating two
 * clips. Start launches each only when the objects it dereferences are there, because the loops do
 * not check them again.
 */
#include "menus/MainScreenAnimation.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"

namespace hollowtide {

using ht::WaitForSeconds;

void MainScreenAnimation::Start() {
    if (mainImage) mainImageAnimation = mainImage->gameObject().GetComponent<ht::Animation>();
    if (mainImage && !sprites.empty()) StartRoutine(Flicker());
    if (audioSource && clips.size() >= 2) StartRoutine(MenuSound());
}

int MainScreenAnimation::PickSprite() const { return ht::Random::Range(0, static_cast<int>(sprites.size())); }

ht::TimedRoutine MainScreenAnimation::Flicker() {
    int picked = PickSprite();
    co_await WaitForSeconds(ht::Random::Range(3.0f, 5.0f));
    // A round is a double flash of one pick: 0.3 s alternative, 0.15 s main, 0.2 s the same
    // alternative. Then the main picture rests for 3 to 5 seconds with the next pick already made.
    for (;;) {
        if (mainImageAnimation) mainImageAnimation->Play();
        mainImage->sprite = sprites[picked];
        co_await WaitForSeconds(0.3);
        mainImage->sprite = mainSprite;
        co_await WaitForSeconds(0.15);
        mainImage->sprite = sprites[picked];
        co_await WaitForSeconds(0.2);
        mainImage->sprite = mainSprite;
        picked = PickSprite();
        co_await WaitForSeconds(ht::Random::Range(3.0f, 5.0f));
    }
}

ht::TimedRoutine MainScreenAnimation::MenuSound() {
    // The second clip, then the first, and so on; the list's further clips never play.
    size_t index = 1;
    for (;;) {
        const ht::AudioClipPtr& clip = clips[index];
        audioSource->PlayOneShot(clip);
        // Waiting for the clip's own length keeps the two from overlapping; a null clip waits 0
        // seconds and the turn passes on.
        co_await WaitForSeconds(clip ? clip->length() : 0.0);
        index = index == 1 ? 0 : index + 1;
    }
}

}  // namespace hollowtide
