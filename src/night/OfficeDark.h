// One dark zone of the office (a door): pressing and holding it shines the flashlight on it while the night
// controller allows; letting go makes it dark again.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {
class SpriteRenderer;
}

namespace hollowtide {

class OfficeDark : public ht::Component {
public:
    ht::SpriteRenderer* spriteRenderer = nullptr;
    /// The overlay's colour as the scene made it; only its alpha changes.
    ht::Color color;
    /// Set by the scene: the room this zone lights ("left door", "right door").
    std::string darkName;

    const std::string& Pos() const { return darkName; }

    void SwitchOnLight();
    void SwitchOffLight();

    void Start() override;
    void OnDestroy() override;
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const ht::PointerEventData&) override;
    void OnPointerUp(const ht::PointerEventData&) override;

private:
    void SetAlpha(float alpha);
};

}  // namespace hollowtide
