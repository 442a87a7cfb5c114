// Bob creeps closer in four poses, one after each random wait, and attacks when he would take a fifth. The shock
// on the camera monitor sends him back to his first pose.
#pragma once

#include <array>

#include "platform/core/Component.h"

namespace ht {
class SpriteRenderer;
}

namespace hollowtide {

class BobController : public ht::Component {
public:
    /// Bob of the running night; set when his scene object is created.
    static inline BobController* Instance = nullptr;

    int Pose() const { return pose_; }
    void Pose(int pose) { pose_ = pose; }

    ht::SpriteRenderer* spriteRenderer = nullptr;
    /// World y of poses 1 to 4.
    std::array<float, 4> posY{0.1f, 0.13f, 0.36f, 1.33f};
    float MinRate = 0;
    float MaxRate = 0;

    ht::TimedRoutine BobUpdator();
    void nextPose();
    void updateBobPose();
    void attack();
    /// The shock: back to pose 1 at once; the running wait goes on.
    void backToStartPos();
    void updateEndlessParams();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int pose_ = 0;
};

}  // namespace hollowtide
