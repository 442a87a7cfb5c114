// Plays one clip on an object: where it is in the clip, the clip's events as playback passes them, and when a clip
// that does not loop reaches its end. Shared by Animation and Animator.
#pragma once

#include "platform/anim/AnimationClip.h"

namespace ht {

class ClipPlayer {
public:
    /// From the start: the clip's first values show at once. The time starts counting from the next frame.
    void Start(AnimationClipPtr clip, GameObject& root);
    /// Moves on by `delta` seconds, shows the values there and calls the events passed on the way, each once (and
    /// once per lap of a looping clip): those after the time of the last step up to the new time. True in the step in which a clip that does not loop reached its end (its last values are
    /// shown, its events at the end are called, and it stops); false when an event started or stopped a clip.
    bool Advance(float delta, GameObject& root);
    void Stop() {
        playing_ = false;
        ++plays_;
    }

    bool playing() const { return playing_; }
    float time() const { return time_; }
    const AnimationClipPtr& clip() const { return clip_; }

private:
    // Events in (from, to], or [from, to] when `withFrom`; false once one of them started or stopped a clip here.
    bool FireEvents(const AnimationClip& clip, float from, float to, bool withFrom, GameObject& root,
                    unsigned long play) const;

    AnimationClipPtr clip_;
    float time_ = 0;
    bool playing_ = false;
    long startFrame_ = -1;
    unsigned long plays_ = 0;
    bool fromStart_ = false;   // nothing played since Start: the first step calls the events at time 0 too  // counts starts and stops, so that a step sees an event change what plays
};

}  // namespace ht
