#include "enemies/NewBertUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

NewBertUpdator::NewBertUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n == 9 && !CustonMightmareSettings::NewBertActive()) return;  // he stays on the stage all night
    const float night = static_cast<float>(n);
    // He has no slow first nights: he walks from night 1 on.
    EnemyTiming::Apply(n == 9 ? EnemyTiming::Custom({50, 55, 10, 40}, CustonMightmareSettings::NewBertDifficult())
                              : EnemyTiming::Story(30, 35, 10 - night / 3, 35 - night),
                       *this);
    leveController->StartRoutine(UpdatorNewBert());
}

TimedRoutine NewBertUpdator::UpdatorNewBert() {
    return EnemyWalk::Run(*leveController, WaitBeforeMove, &EnemyManager::NewBertPos, &EnemyManager::getNewBertNewPos,
                          [this] { updateEndlessParams(); },
                          [this](const std::string& room) -> TimedRoutine {
                              // At the door he stays exactly as long as his attack takes, landed or not.
                              if (room == "left door") return NewBertAttack();
                              return EnemyWalk::Wander(MinRate, MaxRate);
                          });
}

TimedRoutine NewBertUpdator::NewBertAttack() {
    co_await WaitForSeconds(WaitBeforeAttack);
    // He looks once: only the mask at this instant counts.
    if (leveController->IsMaskWear()) co_return;
    if (EnemyManager::Instance) EnemyManager::Instance->RunNewBertJumpscares();
    leveController->Lose();
    EnemyWalk::ReportAttack("New Bert");
}

void NewBertUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 30 / r;
    MaxRate = 35 / r;
}

}  // namespace hollowtide
