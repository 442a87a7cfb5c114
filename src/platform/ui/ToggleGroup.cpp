/*
 * Holds plain pointers to its toggles, as each toggle does to its group, so whichever goes first
 * clears the link on the other side. Switching off goes through Toggle::Set, which may raise
 * events.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ht {

ToggleGroup::~ToggleGroup() { ReleaseAll(); }

void ToggleGroup::OnDestroy() { ReleaseAll(); }

void ToggleGroup::ReleaseAll() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const auto snapshot = toggles_;  // a listener may leave the group
    for (Toggle* t : snapshot) t->Set(false, notify, true);
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::TurnOthersOff(Toggle& chosen, bool notify) {
    const auto snapshot = toggles_;
    // Forced, since Set would otherwise refuse to switch off the old choice; toggles already off
    // return early and raise nothing.
    for (Toggle* t : snapshot)
        if (t != &chosen) t->Set(false, notify, true);
}

}  // namespace ht
