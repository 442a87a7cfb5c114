// New Bert comes to the left door and looks once, at the end of his wait there: a mask worn at that moment saves
// the player.
#pragma once

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class NewBertUpdator {
public:
    explicit NewBertUpdator(LeveController& _levelController);

    LeveController* leveController;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeAttack = 0;
    float WaitBeforeMove = 0;

    ht::TimedRoutine UpdatorNewBert();
    ht::TimedRoutine NewBertAttack();
    void updateEndlessParams();
};

}  // namespace hollowtide
