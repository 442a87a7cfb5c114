#include "enemies/NewGarryUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

NewGarryUpdator::NewGarryUpdator(LeveController& _levelController) : leveController(&_levelController) {
    // He listens on every night; one he sits out finds him on the stage, where no light reaches him.
    leveController->onLightOn.Subscribe([this](const std::string& name) { onLight(name); });
    const int n = Parameters::CurrentNight;
    if (n <= 4) return;  // he stays on the stage until night 5
    if (n == 9) {
        if (!CustonMightmareSettings::NewGarryActive()) return;
        const float difficulty = CustonMightmareSettings::NewGarryDifficult();
        EnemyTiming::Apply(EnemyTiming::Custom({50, 55, 0, 40}, difficulty), *this);
        // The harder he is, the longer he lingers at a door.
        WaitBeforeAttack = 2 * EnemyTiming::CustomDivisor(difficulty);
    } else {
        EnemyTiming::Apply(EnemyTiming::Story(40, 45, 5, 50 - static_cast<float>(n)), *this);
    }
    leveController->StartRoutine(UpdatorNewGarry());
}

TimedRoutine NewGarryUpdator::UpdatorNewGarry() {
    return EnemyWalk::Run(*leveController, WaitBeforeMove, &EnemyManager::NewGarryPos,
                          &EnemyManager::getNewGarryNewPos, [this] { updateEndlessParams(); },
                          [this](const std::string& room) -> TimedRoutine {
                              if (room == "main hall2" || room == "left door")
                                  return EnemyWalk::Linger(WaitBeforeAttack);
                              return EnemyWalk::Wander(MinRate, MaxRate);
                          });
}

void NewGarryUpdator::onLight(const std::string& name) {
    const EnemyManager* manager = EnemyManager::Instance;
    if (!manager) return;
    const std::string& at = manager->NewGarryPos();
    // Only the light of the door he waits at provokes him; it goes on provoking him every frame it stays on.
    if ((at == "main hall2" && name == "right door") || (at == "left door" && name == "left door"))
        NewGarryAttack();
}

void NewGarryUpdator::NewGarryAttack() {
    if (EnemyManager::Instance) EnemyManager::Instance->RunNewGarryJumpscares();
    leveController->Lose();
    EnemyWalk::ReportAttack("New Garry");
}

void NewGarryUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
