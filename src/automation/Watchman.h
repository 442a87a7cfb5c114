// What the scripted watchmen share: the controls they work (the mask, the monitor, the left door's light) and how
// they work them, through the same operations the player's controls call, in the frame they decide.
#pragma once

#include "platform/core/Component.h"

namespace hollowtide {

class CameraView;
class Mask;
class OfficeDark;

class Watchman : public ht::Component {
public:
    void Start() override;

protected:
    /// The mask on or off, the monitor open or closed (one toggle each, only when it changes anything).
    void SetMask(bool on);
    void SetMonitor(bool open);
    /// The left door lit for one frame, enough to drive Ronald off; the next frame's `EndFlash` darkens it again to
    /// save the charge.
    void FlashLeftDoor();
    void EndFlash();

    Mask* mask_ = nullptr;
    CameraView* cameraView_ = nullptr;

private:
    OfficeDark* leftDoor_ = nullptr;
    bool leftDoorLit_ = false;
};

}  // namespace hollowtide
