// Plays one clip on an object: where it is in the clip, and when a clip that does not loop reaches its end.
// Shared by Animation and Animator.
#pragma once

#include "platform/anim/AnimationClip.h"

namespace ht {

class ClipPlayer {
public:
    /// From the start: the clip's first values show at once. The time starts counting from the next frame.
    void Start(AnimationClipPtr clip, GameObject& root);
    /// Moves on by `delta` seconds and shows the values there. True in the step in which a clip that does not loop
    /// reached its end (its last values are shown, and it stops).
    bool Advance(float delta, GameObject& root);
    void Stop() { playing_ = false; }

    bool playing() const { return playing_; }
    float time() const { return time_; }
    const AnimationClipPtr& clip() const { return clip_; }

private:
    AnimationClipPtr clip_;
    float time_ = 0;
    bool playing_ = false;
    long startFrame_ = -1;
};

}  // namespace ht
