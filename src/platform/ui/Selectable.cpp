/*
 * Keeps the pressed state from pointer events and turns it into a tint, again in each Update
 * because the public fields may change without a call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace ht {

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    if (targetGraphic) targetGraphic->tint = normalColor;
}

bool Selectable::ClickCounts(const PointerEventData& data) const {
    if (!IsInteractable()) return false;
    // A press that scrolled the enclosing list ends without a click; outside a list the
    // interactable check alone decides.
    const ScrollView* list = gameObject().GetComponentInParent<ScrollView>();
    return !list || !list->Dragged(data.pointerId);
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    targetGraphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace ht
