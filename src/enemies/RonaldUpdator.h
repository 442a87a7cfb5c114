// Ronald walks between the corridor and the left door. Light on the left door while he waits there drives him
// off; the mask does nothing to him.
#pragma once

#include <string>

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class LeveController;

class RonaldUpdator {
public:
    explicit RonaldUpdator(LeveController& _levelController);

    LeveController* leveController;
    bool ronaldInOffice = false;
    ht::RoutineHandle ronaldAttackRoutine;
    float MinRate = 0;
    float MaxRate = 0;
    float WaitBeforeAttack = 0;
    float WaitBeforeMove = 0;

    ht::TimedRoutine UpdatorRonald();
    ht::TimedRoutine RonalAttack();
    /// Told the lit zone every frame the flashlight shines on one.
    void onLight(const std::string& name);
    void updateEndlessParams();
};

}  // namespace hollowtide
