/*
 * Gives one enemy his timings for the night and starts the routine that walks him from room to
 * room. The timings go in before the routine starts, because it hands WaitBeforeMove to the walk.
 * In the vent the walk runs the attack, and in any other room a wander between MinRate and
 * MaxRate.
 */
#include "enemies/NewRonaldUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

NewRonaldUpdator::NewRonaldUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n == 9 && !CustonMightmareSettings::NewRonaldActive()) return;  // he stays on the stage all night
    const float night = static_cast<float>(n);
    // Night 6 gives 25, 30, 10 - 6 / 3 = 8 and 43 - 6 = 37; as a float, night keeps the fraction
    // on nights 4 and 5.
    EnemyTiming::Apply(n <= 3   ? EnemyTiming::kFirstNights
                       : n == 9 ? EnemyTiming::Custom({25, 30, 10, 42}, CustonMightmareSettings::NewRonaldDifficult())
                                : EnemyTiming::Story(25, 30, 10 - night / 3, 43 - night),
                       *this);
    leveController->StartRoutine(UpdatorNewRonald());
}

TimedRoutine NewRonaldUpdator::UpdatorNewRonald() {
    return EnemyWalk::Run(*leveController, WaitBeforeMove, &EnemyManager::NewRonaldPos,
                          &EnemyManager::getNewRonaldNewPos, [this] { updateEndlessParams(); },
                          [this](const std::string& room) -> TimedRoutine {
                              if (room == "vent") return NewRonaldAttack();
                              return EnemyWalk::Wander(MinRate, MaxRate);
                          });
}

TimedRoutine NewRonaldUpdator::NewRonaldAttack() {
    co_await WaitForSeconds(WaitBeforeAttack);
    // He looks once, when his wait in the vent ends.
    if (leveController->IsMaskWear()) co_return;
    // The loss does not hang on the manager: without one only the jumpscare is left out.
    if (EnemyManager::Instance) EnemyManager::Instance->RunNewRonaldJumpscares();
    leveController->Lose();
    EnemyWalk::ReportAttack("New Ronald");
}

void NewRonaldUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    // One divisor scales both ends: r = 2 gives 12.5 and 20.
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
