/*
 * Builds keyframed clips and puts their values for one moment on an object and its children. Curve
 * and Sprites sort the keys they are given, stretch a clip whose length was left open and append a
 * track, while AddEvent keeps the events in time order. Sample then goes through the tracks in the
 * order they were added, finds each target by its path and hands it to ApplyTrack. The key
 * look-ups are binary searches, so keys must stay sorted.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/anim/AnimatedProperty.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"

namespace ht {

bool AnimationTrack::IsSprite() const {
    return property == AnimatedProperty::ImageSprite || property == AnimatedProperty::SpriteRendererSprite;
}

float AnimationTrack::ValueAt(float time) const {
    if (keys.empty()) return 0;
    // The first key strictly after the time asked for. Where keys share a time, the one listed
    // last wins from that moment on.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const Keyframe& b = *next;
    // Here a.time <= time < b.time, so the divisor is above zero. Keys (1, 10) and (3, 20) at time
    // 1.5 give the fraction 0.25 and the value 12.5.
    return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

SpritePtr AnimationTrack::SpriteAt(float time) const {
    if (sprites.empty()) return nullptr;
    auto next = std::upper_bound(sprites.begin(), sprites.end(), time,
                                 [](float t, const SpriteKeyframe& k) { return t < k.time; });
    return next == sprites.begin() ? sprites.front().sprite : (next - 1)->sprite;
}

// A zero or negative length is stored as 0 and leaves the clip open for Extend to lengthen.
AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(std::max(0.0f, clipLength)), loop(looping), lengthGiven_(clipLength > 0) {}

void AnimationClip::Extend(float lastKey) {
    if (!lengthGiven_) length = std::max(length, lastKey);
}

AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // Stable, so that keys with equal times keep the order they were given in, which decides the
    // value at that time.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) Extend(keys.back().time);
    tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::Sprites(std::string path, AnimatedProperty property, std::vector<SpriteKeyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
    if (!keys.empty()) Extend(keys.back().time);
    tracks.push_back(AnimationTrack{std::move(path), property, {}, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(GameObject& animated)> function) {
    // After the events of the same time already added, so that they fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function)});
    return *this;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const AnimationTrack& track : tracks) {
        GameObject* target = track.path.empty() ? &root : root.FindPath(track.path);
        // A track without a target does not hold back the others. The key joins clip, place and
        // property, so each combination warns separately.
        if (!target || !ApplyTrack(track, *target, time)) {
            const std::string where = root.Path() + (track.path.empty() ? "" : "/" + track.path);
            Assets::WarnOnce("anim:" + name + ":" + where + ":" + PropertyName(track.property),
                             "Animation '" + name + "': '" + where + "' has nothing to animate as " +
                                 PropertyName(track.property));
        }
    }
}

}  // namespace ht
