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

    /// Seconds of the call heard so far, counted as its sound plays (unscaled); negative before the call begins,
    /// once it has ended, and after a hang-up.
    double CallTime() const;

    void Start() override;
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const ht::PointerEventData&) override;

private:
    ht::TimedRoutine CallRoutine();

    double callStartedAt_ = -1;  // Time::unscaledTime when the call began
};

}  // namespace hollowtide
