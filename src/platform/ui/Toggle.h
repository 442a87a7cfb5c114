// An on/off switch: a click flips it, its checkmark object shows only while on, and in a group it is one of
// several choices of which one at most is on.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace ht {

class GameObject;
class ToggleGroup;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    /// The checkmark: active only while the toggle is on.
    GameObject* graphic = nullptr;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Switches it as a click would: listeners hear a real change only. In a group without switch-off, the toggle
    /// that is on cannot be switched off (choose another instead); switching one on switches the others off first.
    void SetIsOn(bool on);
    /// The same without raising onValueChanged, here or in the group (restoring saved settings).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_; }
    /// Joins a group (null leaves it). Joining while on switches the group's other toggles off, silently.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    /// `force` switches off even the choice of a group without switch-off (the group itself does that).
    void Set(bool on, bool notify, bool force = false);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace ht
