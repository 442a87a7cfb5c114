#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/core/Time.h"

namespace ht {

void ClipPlayer::Start(AnimationClipPtr clip, GameObject& root) {
    clip_ = std::move(clip);
    time_ = 0;
    playing_ = clip_ != nullptr;
    startFrame_ = Time::frameCount;
    if (clip_) clip_->Sample(root, 0);
}

bool ClipPlayer::Advance(float delta, GameObject& root) {
    // Started during this frame: whether before or after this update, the clip begins counting next frame.
    if (!playing_ || Time::frameCount == startFrame_) return false;
    const AnimationClipPtr clip = clip_;  // sampling may start another clip on us through an active-flag change
    time_ += delta;
    if (clip->loop && clip->length > 0) {
        time_ = std::fmod(time_, clip->length);
    } else if (time_ >= clip->length) {
        time_ = clip->length;
        playing_ = false;
        clip->Sample(root, time_);
        return true;
    }
    clip->Sample(root, time_);
    return false;
}

}  // namespace ht
