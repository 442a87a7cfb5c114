/*
 * Keeps an on/off state in step with its checkmark and its group. Clicks and both setters end in
 * Set, which ignores a value that is already there.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace ht {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify, bool force) {
    if (on == isOn_) return;
    if (!on && !force && group_ && !group_->allowSwitchOff) return;  // the group's choice stays until another is made
    // The state changes before the others go off, so their listeners already find this toggle on;
    // its own event comes last.
    isOn_ = on;
    ShowGraphic();
    if (on && group_) group_->TurnOthersOff(*this, notify);
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_) return;
    if (group_) group_->Remove(*this);
    group_ = group;
    if (group_) {
        group_->Add(*this);
        if (isOn_) group_->TurnOthersOff(*this, false);
    }
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (ClickCounts(data)) SetIsOn(!isOn_);
}

void Toggle::Awake() { ShowGraphic(); }

// The group holds plain pointers, so the toggle must leave it before it goes.
void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetActive(isOn_);
}

}  // namespace ht
