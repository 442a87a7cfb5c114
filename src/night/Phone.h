// The office phone: it rings when a story night starts, then plays that night's call in the player's language.
// A tap hangs up for the rest of the night.
#pragma once

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

namespace ht {
class AudioSource;
}

namespace hollowtide {

class Phone : public ht::Component {
public:
    ht::AudioSource* audioSource = nullptr;  // taken at start; its own clip is the ringing
    ht::AudioClipPtr callClip;               // loaded at start

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const ht::PointerEventData&) override;

private:
    ht::TimedRoutine CallRoutine();
};

}  // namespace hollowtide
