// Toggles of which one at most is on (and, without `allowSwitchOff`, the one that is on stays on until another
// is chosen).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace ht {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    /// Switches every toggle off, this once even without switch-off (a new choice to come).
    void SetAllTogglesOff(bool notify = true);

    void OnDestroy() override;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    /// `chosen` has just come on: the others go off.
    void TurnOthersOff(Toggle& chosen, bool notify);
    void ReleaseAll();

    std::vector<Toggle*> toggles_;
};

}  // namespace ht
