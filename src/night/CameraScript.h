// Pans the office view under one finger within the office's limits. An enemy's jumpscare recentres the view
// and ends the panning for the rest of the night.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hollowtide {

class CameraScript : public ht::Component {
public:
    /// Set by the scene from the office picture: the view's centre stays within [-maxX, maxX] x [-maxY, maxY].
    float maxX = 0;
    float maxY = 0;

private:
    bool moreThenOneTouch = false;
    ht::Vec3 worldStartPoint;

public:
    static inline bool isActive = true;
    /// The panning of the running night; set when its scene object is created.
    static inline CameraScript* Instanse = nullptr;

    /// Called at the end of every jumpscare: the view goes back to the centre and stays there.
    static void OnJumpscareApear();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pan();
};

}  // namespace hollowtide
