// New Garry waits at the left door or behind the right door and quacks when he gets there. Light on the door he
// waits at makes him attack at once; left alone, he moves on.
#pragma once

#include <string>

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class NewGarryUpdator {
public:
    explicit NewGarryUpdator(LeveController& _levelController);

    LeveController* leveController;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeMove = 0;
    float WaitBeforeAttack = 0;

    ht::TimedRoutine UpdatorNewGarry();
    /// Told the lit zone every frame the flashlight shines on one.
    void onLight(const std::string& name);
    void NewGarryAttack();
    void updateEndlessParams();
};

}  // namespace hollowtide
