// New Ronald crawls a fixed circuit of vents and rooms and attacks from the vent at the office unless the mask
// is on when his wait there ends.
#pragma once

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class NewRonaldUpdator {
public:
    explicit NewRonaldUpdator(LeveController& _levelController);

    LeveController* leveController;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeAttack = 0;
    float WaitBeforeMove = 0;

    ht::TimedRoutine UpdatorNewRonald();
    ht::TimedRoutine NewRonaldAttack();
    void updateEndlessParams();
};

}  // namespace hollowtide
