// What the pressable widgets share: the interactable flag, the pointer state and the tint of a target graphic
// (darker while pressed, faded while not interactable).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    /// Tinted to show the state; none shows nothing.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, and live in an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// A finger pressed it and has not been released yet.
    bool pressed() const { return pressed_; }

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

protected:
    /// A click that should act: interactable, and not the end of a drag that scrolled a list.
    bool ClickCounts(const PointerEventData& data) const;
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace ht
