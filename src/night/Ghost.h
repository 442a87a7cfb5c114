// The ghost of night 7: a tap on it brings the figure out; the next light on the right door sends it away, for
// an achievement.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {
class GameObject;
}

namespace hollowtide {

class Ghost : public ht::Component {
public:
    ht::GameObject* ghost = nullptr;  // the figure, with an animator whose boolean "Present" it leaves on

    /// Shows the trigger (night 7).
    void Activate();

    bool WantsPointer() const override { return true; }
    void OnPointerClick(const ht::PointerEventData&) override;
    void OnDestroy() override;

private:
    void onLight(const std::string& name);
    ht::Event<const std::string&>::Id lightSubscription_ = 0;
};

}  // namespace hollowtide
