/*
 * Writes one animation track's value at a given time into the object it animates. ApplyTrack reads
 * the track and hands the value to a small setter for that kind of property; the setter finds the
 * component and reports whether there was one.
 */
#include "platform/anim/AnimatedProperty.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ht {

namespace {

bool SetPosition(GameObject& target, bool y, float value) {
    // An object with a RectTransform is moved by its anchored position, any other by its local
    // position.
    if (auto* rect = target.GetComponent<RectTransform>()) {
        // Read, change one axis, write back: X and Y are separate tracks, and neither may disturb
        // the other.
        Vec2 p = rect->anchoredPosition();
        (y ? p.y : p.x) = value;
        rect->SetAnchoredPosition(p);
    } else {
        (y ? target.transform.localPosition.y : target.transform.localPosition.x) = value;
    }
    return true;
}

template <typename T>
bool SetAlpha(GameObject& target, float value) {
    T* shown = target.GetComponent<T>();
    if (!shown) return false;
    // A curve may overshoot its keys, so the value is held to 0 to 1: 1.2 is stored as 1.
    shown->color.a = Clamp01(value);
    return true;
}

template <typename T>
bool SetSprite(GameObject& target, const SpritePtr& sprite) {
    T* shown = target.GetComponent<T>();
    if (!shown) return false;
    shown->sprite = sprite;
    return true;
}

}  // namespace

bool ApplyTrack(const AnimationTrack& track, GameObject& target, float time) {
    switch (track.property) {
        case AnimatedProperty::PositionX: return SetPosition(target, false, track.ValueAt(time));
        case AnimatedProperty::PositionY: return SetPosition(target, true, track.ValueAt(time));
        case AnimatedProperty::GraphicAlpha: return SetAlpha<Graphic>(target, track.ValueAt(time));
        case AnimatedProperty::SpriteRendererAlpha: return SetAlpha<SpriteRenderer>(target, track.ValueAt(time));
        // The on/off flag travels as a number with its threshold at one half: 0.5 switches the
        // object on, 0.49 off.
        case AnimatedProperty::Active: target.SetActive(track.ValueAt(time) >= 0.5f); return true;
        case AnimatedProperty::ImageSprite: return SetSprite<Image>(target, track.SpriteAt(time));
        case AnimatedProperty::SpriteRendererSprite: return SetSprite<SpriteRenderer>(target, track.SpriteAt(time));
    }
    // Reached only by a value outside the enumerators; leaving out a default label lets compilers
    // warn when a new property is not handled.
    return false;
}

const char* PropertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::PositionX: return "position x";
        case AnimatedProperty::PositionY: return "position y";
        case AnimatedProperty::GraphicAlpha: return "graphic alpha";
        case AnimatedProperty::SpriteRendererAlpha: return "sprite renderer alpha";
        case AnimatedProperty::Active: return "active flag";
        case AnimatedProperty::ImageSprite: return "image sprite";
        case AnimatedProperty::SpriteRendererSprite: return "sprite renderer sprite";
    }
    return "?";
}

}  // namespace ht
