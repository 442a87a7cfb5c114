/*
 * Raises onClick for pointer clicks that count and for Click calls.
 */
#include "platform/ui/Button.h"

namespace ht {

void Button::OnPointerClick(const PointerEventData& data) {
    if (ClickCounts(data)) onClick.Raise();
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace ht
