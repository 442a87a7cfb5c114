// A keyframed animation of one object and its children: tracks of values over time, each on one property of the
// object or of a child found by a relative path. Numbers interpolate linearly; the active flag and sprites step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"

namespace ht {

class GameObject;

enum class AnimatedProperty {
    PositionX,             // local x: the RectTransform's anchored position on UI objects, the transform's otherwise
    PositionY,             // local y, likewise
    GraphicAlpha,          // colour alpha of the object's UI graphic (image, text)
    SpriteRendererAlpha,   // colour alpha of the object's sprite renderer
    Active,                // the object's active flag: a value of 0.5 or more is active
    ImageSprite,           // the sprite of the object's UI image
    SpriteRendererSprite,  // the sprite of the object's sprite renderer
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct SpriteKeyframe {
    float time = 0;
    SpritePtr sprite;
};

/// A call made when playback passes a moment of the clip, with the animated object.
struct AnimationEvent {
    float time = 0;
    std::function<void(GameObject& animated)> function;
};

struct AnimationTrack {
    /// Names from the animated object down ("Mask/Glass"); empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;           // sorted by time
    std::vector<SpriteKeyframe> sprites;  // sorted by time; for the sprite properties

    /// The value at `time`: linear between keys, held before the first and after the last (stepped for Active).
    float ValueAt(float time) const;
    /// The sprite of the last key at or before `time` (the first one before it starts).
    SpritePtr SpriteAt(float time) const;
    bool IsSprite() const;
};

class AnimationClip {
public:
    /// `length` 0 takes the time of the last key added.
    explicit AnimationClip(std::string name, float length = 0, bool loop = false);

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    /// Adds a track of numbers (positions, alphas, the active flag); returns the clip to chain more.
    AnimationClip& Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    /// Adds a track of sprites shown in turn.
    AnimationClip& Sprites(std::string path, AnimatedProperty property, std::vector<SpriteKeyframe> keys);

    /// Calls `function` each time playback passes `time` (an event at the length fires as the clip ends). Does not
    /// lengthen the clip.
    AnimationClip& AddEvent(float time, std::function<void(GameObject& animated)> function);

    /// Puts every track's value at `time` on the object and its children. Missing targets are skipped (warned once).
    void Sample(GameObject& root, float time) const;

private:
    void Extend(float lastKey);
    bool lengthGiven_ = false;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace ht
