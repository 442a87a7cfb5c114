#include "enemies/EduardUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "night/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "night/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide {

using namespace ht;

EduardUpdator::EduardUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n <= 1) {
        MinRate = 550;
        MaxRate = 600;
        WaitBeforeAttack = 1000;
        WaitBeforeMove = 350;
    } else if (n == 9) {
        if (!CustonMightmareSettings::EduardActive()) return;  // he stays in the main hall all night
        const float L = EnemyTiming::CustomDivisor(CustonMightmareSettings::EduardDifficult());
        MinRate = EnemyTiming::Custom(50, L);
        MaxRate = EnemyTiming::Custom(55, L);
        WaitBeforeAttack = EnemyTiming::Custom(10, L);
        WaitBeforeMove = EnemyTiming::Custom(40, L);
    } else {
        const float m = Parameters::DifficultyEnemyParameter();
        MinRate = 45 * m;
        MaxRate = 50 * m;
        WaitBeforeAttack = 20 - 0.5f * static_cast<float>(n);
        WaitBeforeMove = 38 - static_cast<float>(n);
    }
    leveController->StartRoutine(UpdatorEduard());
}

TimedRoutine EduardUpdator::UpdatorEduard() {
    return EnemyWalk::Run(*leveController, WaitBeforeMove, &EnemyManager::EduardPos, &EnemyManager::getEduardNewPos,
                          [this] { updateEndlessParams(); },
                          [this](const std::string& room) -> TimedRoutine {
                              if (room != "generator") return EnemyWalk::Wander(MinRate, MaxRate);
                              eduardInGenerator = true;
                              leveController->StartRoutine(DamageGenerator());
                              // After a damage he stays at the generator until its camera is lit.
                              return EnemyWalk::WhileSet(eduardInGenerator);
                          });
}

TimedRoutine EduardUpdator::DamageGenerator() {
    co_await WaitForSeconds(WaitBeforeAttack);
    if (eduardInGenerator) leveController->DamageGenerator();
    // Reported whether or not the light came in time.
    Analytics::Attack("Eduard");
}

void EduardUpdator::OnGeneratorLight() { eduardInGenerator = false; }

void EduardUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 35 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
