// A value between a minimum and a maximum, set by dragging a finger along the rectangle (left is the minimum);
// its fill and handle rectangles follow the value.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace ht {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Only whole values: every value set is rounded.
    bool wholeNumbers = false;
    /// Raised with the new value when it really changes.
    Event<float> onValueChanged;
    /// Stretched from the left of its parent to the value's place; the handle is centred on that place.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    /// The value, within the range (rounded when whole).
    float value() const { return Constrain(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range, 0 at the minimum.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, Clamp01(fraction))); }
    /// Changes the range; the value moves into it (and listeners hear it if it moved).
    void SetRange(float min, float max);

    /// The finger that is dragging it, or -1.
    int draggingFinger() const { return finger_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    /// Listeners hear of it when the value differs from `before`.
    void Set(float v, bool notify, float before);
    void DragTo(float screenX);
    void UpdateVisuals();

    float value_ = 0;
    int finger_ = -1;
};

}  // namespace ht
