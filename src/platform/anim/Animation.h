// Plays named clips on its object: one at a time, each from its start, with an event when one that does not
// loop reaches its end. Counts scaled game time unless told to count unscaled time.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {

class Animation : public Component {
public:
    /// The default clip: played automatically and by Play().
    AnimationClipPtr clip;
    /// Plays `clip` when the object starts, and again whenever it is activated anew.
    bool playAutomatically = true;
    bool useUnscaledTime = false;
    /// Raised with the clip's name when a clip that does not loop has played to its end.
    Event<const std::string&> onEnd;

    /// Makes a clip playable by its name; the first one added becomes `clip` when none is set.
    void AddClip(AnimationClipPtr added);
    AnimationClipPtr GetClip(const std::string& name) const;
    /// Seconds of the named clip (of `clip` for ""); 0 for an unknown name.
    float Length(const std::string& name = "") const;

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays the named clip from its start, replacing the one playing; false (and a warning) for an unknown name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return player_.playing(); }
    bool IsPlaying(const std::string& name) const;
    /// Seconds into the clip playing.
    float time() const { return player_.time(); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool PlayClip(const AnimationClipPtr& played);
    std::vector<AnimationClipPtr> clips_;
    ClipPlayer player_;
    bool started_ = false;
};

}  // namespace ht
