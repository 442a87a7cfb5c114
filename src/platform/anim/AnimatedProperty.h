// How a track's value reaches the component that shows it. Private to the animation module.
#pragma once

#include "platform/anim/AnimationClip.h"

namespace ht {

/// Puts the track's value at `time` on `target`; false when the object has no component for that property.
bool ApplyTrack(const AnimationTrack& track, GameObject& target, float time);
const char* PropertyName(AnimatedProperty property);

}  // namespace ht
