// Bert walks from the storage room towards the office; at a door, and in the office, he gives the player time.
// In the office he attacks the moment the mask is off, until he leaves.
#pragma once

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class BertUpdator {
public:
    explicit BertUpdator(LeveController& _levelController);

    LeveController* leveController;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeAttack = 0;
    float WaitBeforeMove = 0;

    ht::TimedRoutine UpdatorBert();
    ht::TimedRoutine BertAttack();
    void updateEndlessParams();
};

}  // namespace hollowtide
