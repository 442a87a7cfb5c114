#include "platform/anim/ClipPlayer.h"

#include <cmath>
#include <utility>

#include "platform/core/Time.h"

namespace ht {

void ClipPlayer::Start(AnimationClipPtr clip, GameObject& root) {
    clip_ = std::move(clip);
    time_ = 0;
    playing_ = clip_ != nullptr;
    fromStart_ = true;
    ++plays_;
    startFrame_ = Time::frameCount;
    if (clip_) clip_->Sample(root, 0);
}

bool ClipPlayer::FireEvents(const AnimationClip& clip, float from, float to, bool withFrom, GameObject& root,
                            unsigned long play) const {
    for (const AnimationEvent& event : clip.events) {
        if (plays_ != play) return false;
        if (event.time < from || (event.time == from && !withFrom)) continue;
        if (event.time > to) break;
        if (event.function) event.function(root);
    }
    return plays_ == play;
}

bool ClipPlayer::Advance(float delta, GameObject& root) {
    // Started during this frame: whether before or after this update, the clip begins counting next frame.
    if (!playing_ || Time::frameCount == startFrame_) return false;
    const AnimationClipPtr clip = clip_;  // sampling may start another clip on us through an active-flag change
    const unsigned long play = plays_;
    const bool fromStart = std::exchange(fromStart_, false);
    const float from = time_;
    time_ += delta;
    if (clip->loop && clip->length > 0) {
        const float unwrapped = time_;
        time_ = std::fmod(time_, clip->length);
        clip->Sample(root, time_);
        const int laps = static_cast<int>(unwrapped / clip->length);
        if (laps == 0) {
            FireEvents(*clip, from, time_, fromStart, root, play);
            return false;
        }
        // The end of the lap under way, every whole lap a long step skipped, then the start of the new lap.
        if (!FireEvents(*clip, from, clip->length, fromStart, root, play)) return false;
        for (int lap = 1; lap < laps; ++lap)
            if (!FireEvents(*clip, 0, clip->length, true, root, play)) return false;
        FireEvents(*clip, 0, time_, true, root, play);
        return false;
    }
    if (time_ >= clip->length) {
        time_ = clip->length;
        playing_ = false;
        clip->Sample(root, time_);
        if (plays_ != play) return true;  // the sampling started another clip: this one's events are not called
        return FireEvents(*clip, from, time_, fromStart, root, play);
    }
    clip->Sample(root, time_);
    FireEvents(*clip, from, time_, fromStart, root, play);
    return false;
}

}  // namespace ht
