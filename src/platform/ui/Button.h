// A pressable UI element: a click raises onClick while it is interactable and active.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace ht {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    /// Clicks it as a finger would (the automation driver, keyboard shortcuts): nothing unless interactable.
    void Click();
};

}  // namespace ht
