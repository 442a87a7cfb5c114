// Eduard never comes to the office: he goes for the generator, and damages it unless the player lights the
// generator camera in time. The night goes on without the computer.
#pragma once

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class EduardUpdator {
public:
    explicit EduardUpdator(LeveController& _levelController);

    LeveController* leveController;
    /// At the generator and not lit away yet; cleared when the generator camera is lit.
    bool eduardInGenerator = false;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeAttack = 0;
    float WaitBeforeMove = 0;

    ht::TimedRoutine UpdatorEduard();
    ht::TimedRoutine DamageGenerator();
    void OnGeneratorLight();
    void updateEndlessParams();
};

}  // namespace hollowtide
