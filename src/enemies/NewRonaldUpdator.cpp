#include "enemies/NewRonaldUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "night/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "night/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide {

using namespace ht;

NewRonaldUpdator::NewRonaldUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n <= 3) {
        // One move at most, late in the night.
        MinRate = 550;
        MaxRate = 600;
        WaitBeforeAttack = 1000;
        WaitBeforeMove = 350;
    } else if (n == 9) {
        if (!CustonMightmareSettings::NewRonaldActive()) return;  // he stays on the stage all night
        const float L = EnemyTiming::CustomDivisor(CustonMightmareSettings::NewRonaldDifficult());
        MinRate = EnemyTiming::Custom(25, L);
        MaxRate = EnemyTiming::Custom(30, L);
        WaitBeforeAttack = EnemyTiming::Custom(10, L);
        WaitBeforeMove = EnemyTiming::Custom(42, L);
    } else {
        const float m = Parameters::DifficultyEnemyParameter();
        MinRate = 25 * m;
        MaxRate = 30 * m;
        WaitBeforeAttack = 10 - static_cast<float>(n) / 3;
        WaitBeforeMove = 43 - static_cast<float>(n);
    }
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
    if (EnemyManager::Instance) EnemyManager::Instance->RunNewRonaldJumpscares();
    leveController->Lose();
    Analytics::Attack("New Ronald");
}

void NewRonaldUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
