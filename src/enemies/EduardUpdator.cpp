#include "enemies/EduardUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

EduardUpdator::EduardUpdator(LeveController& _levelController) : leveController(&_levelController) {
    // The controller owns both this updater and the event, so the subscription never outlives either.
    leveController->onGeneratorLight.Subscribe([this] { OnGeneratorLight(); });
    const int n = Parameters::CurrentNight;
    if (n == 9 && !CustonMightmareSettings::EduardActive()) return;  // he stays in the main hall all night
    const float night = static_cast<float>(n);
    EnemyTiming::Apply(n <= 1   ? EnemyTiming::kFirstNights
                       : n == 9 ? EnemyTiming::Custom({50, 55, 10, 40}, CustonMightmareSettings::EduardDifficult())
                                : EnemyTiming::Story(45, 50, 20 - 0.5f * night, 38 - night),
                       *this);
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
    EnemyWalk::ReportAttack("Eduard");
}

void EduardUpdator::OnGeneratorLight() { eduardInGenerator = false; }

void EduardUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 35 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
