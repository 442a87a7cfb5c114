// The menu's life: the title picture flickers to one of its alternatives every few seconds, and the menu's two
// sounds take turns, the second first.
#pragma once

#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace ht {
class Animation;
class AudioSource;
class Image;
}  // namespace ht

namespace hollowtide {

class MainScreenAnimation : public ht::Component {
public:
    std::vector<ht::AudioClipPtr> clips;  // at least two
    ht::SpritePtr mainSprite;
    std::vector<ht::SpritePtr> sprites;  // at least one
    ht::Image* mainImage = nullptr;
    ht::AudioSource* audioSource = nullptr;

    void Start() override;

private:
    ht::TimedRoutine Flicker();
    ht::TimedRoutine MenuSound();
    int PickSprite() const;

    ht::Animation* mainImageAnimation = nullptr;  // found on mainImage at start
};

}  // namespace hollowtide
