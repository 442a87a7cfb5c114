/*
 * Turns a finger's horizontal place over the slider into a value, and the value into anchors for
 * the fill and the handle. A press claims the finger, Update follows it through the touches, and
 * release, loss or disabling lets it go. Values set here pass through Constrain before they are
 * stored.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace ht {

float Slider::Constrain(float v) const {
    // The ends may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) { Set(v, notify, value()); }

void Slider::Set(float v, bool notify, float before) {
    value_ = Constrain(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed ranges work too: 8 between 10 and 0 gives -2 / -10 = 0.2.
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetRange(float min, float max) {
    // Taken before the limits change, so that cutting 0..10 to 0..5 at value 8 compares 5 with 8
    // and raises the event.
    const float before = value();
    minValue = min;
    maxValue = max;
    Set(before, true, before);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    finger_ = data.pointerId;
    DragTo(data.position.x);
}

void Slider::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    if (data.pointerId != finger_) return;
    if (IsInteractable()) DragTo(data.position.x);  // where the finger let go, if it moved in its last frame
    finger_ = -1;
}

void Slider::Start() { UpdateVisuals(); }

void Slider::Update() {
    Selectable::Update();
    if (finger_ >= 0) {
        bool found = false;
        for (const Touch& t : Input::touches()) {
            if (t.fingerId != finger_) continue;
            found = true;
            if (IsInteractable()) DragTo(t.position.x);
            if (t.phase == TouchPhase::Ended) finger_ = -1;
        }
        // A touch that vanished without an end would otherwise leave the slider held.
        if (!found) finger_ = -1;
    }
    UpdateVisuals();  // the range or the fields may have been changed directly
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    finger_ = -1;
}

void Slider::DragTo(float screenX) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    // A rectangle without width has no position to read, and the division below needs a width
    // above 0.
    if (r.w <= 0) return;
    SetNormalizedValue((screenX - r.x) / r.w);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    // Both anchors meet at one point, so the handle keeps its width and moves, while the fill
    // stretches from 0 to t.
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace ht
