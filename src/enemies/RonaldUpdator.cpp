#include "enemies/RonaldUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

RonaldUpdator::RonaldUpdator(LeveController& _levelController) : leveController(&_levelController) {
    // He listens on every night, also one he sits out: the light then finds him in the storage room and does
    // nothing. The controller owns both this updater and the event, so the subscription never outlives either.
    leveController->onLightOn.Subscribe([this](const std::string& name) { onLight(name); });
    const int n = Parameters::CurrentNight;
    if (n == 9 && !CustonMightmareSettings::RonaldActive()) return;
    const float night = static_cast<float>(n);
    EnemyTiming::Apply(n <= 2   ? EnemyTiming::kFirstNights
                       : n == 9 ? EnemyTiming::Custom({50, 55, 10, 42}, CustonMightmareSettings::RonaldDifficult())
                                : EnemyTiming::Story(50, 55, 10 - night / 3, 42 - night),
                       *this);
    leveController->StartRoutine(UpdatorRonald());
}

TimedRoutine RonaldUpdator::UpdatorRonald() {
    return EnemyWalk::Run(*leveController, WaitBeforeMove, &EnemyManager::RonaldPos, &EnemyManager::getRonaldNewPos,
                          [this] { updateEndlessParams(); },
                          [this](const std::string& room) -> TimedRoutine {
                              if (room != "left door") return EnemyWalk::Wander(MinRate, MaxRate);
                              ronaldInOffice = true;
                              ronaldAttackRoutine = leveController->StartRoutine(RonalAttack());
                              // The light clears the flag; his next move then takes him off the door in the
                              // same frame, so one lighting makes one escape.
                              return EnemyWalk::WhileSet(ronaldInOffice);
                          });
}

TimedRoutine RonaldUpdator::RonalAttack() {
    co_await WaitForSeconds(WaitBeforeAttack);
    if (!ronaldInOffice) co_return;
    if (EnemyManager::Instance) EnemyManager::Instance->RunRonaldJumpscares();
    leveController->Lose();
    EnemyWalk::ReportAttack("Ronald");
}

void RonaldUpdator::onLight(const std::string& name) {
    EnemyManager* manager = EnemyManager::Instance;
    if (!manager || manager->RonaldPos() != name) return;
    leveController->StopRoutine(ronaldAttackRoutine);
    ronaldInOffice = false;
    leveController->StartRoutine(manager->RonaldEscape());
}

void RonaldUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
