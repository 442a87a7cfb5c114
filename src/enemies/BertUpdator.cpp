/*
 * Runs Bert's night as two routines on the night controller: the shared walk, and an attack
 * started each time he enters the office. They meet only through his position in the
 * `EnemyManager`: when the walk moves him out, the attack sees it and ends. The walk's callbacks
 * capture this object, so it has to outlive them.
 */
#include "enemies/BertUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"

namespace hollowtide {

using namespace ht;

BertUpdator::BertUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n == 9 && !CustonMightmareSettings::BertActive()) return;  // he stays in the storage room all night
    const float night = static_cast<float>(n);
    // Night 3 gives an attack wait of 10 - 3/3 = 9 s and a first wait of 40 - 3 = 37 s. Night 8
    // also takes the last branch, but its two rates are replaced before the first move.
    EnemyTiming::Apply(n <= 2   ? EnemyTiming::kFirstNights
                       : n == 9 ? EnemyTiming::Custom({50, 55, 10, 40}, CustonMightmareSettings::BertDifficult())
                                : EnemyTiming::Story(25, 30, 10 - night / 3, 40 - night),
                       *this);
    // Comes after `Apply` because the walk takes `WaitBeforeMove` by value as it is created.
    leveController->StartRoutine(UpdatorBert());
}

TimedRoutine BertUpdator::UpdatorBert() {
    return EnemyWalk::Run(
        *leveController, WaitBeforeMove, &EnemyManager::BertPos, &EnemyManager::getBertNewPos,
        [this] { updateEndlessParams(); },
        [this](const std::string& room) -> TimedRoutine {
            // The attack watches the mask on its own while Bert gives the player his time in the office.
            if (room == "office") leveController->StartRoutine(BertAttack());
            if (room == "office" || room == "left door" || room == "main hall2")
                return EnemyWalk::Linger(WaitBeforeAttack);
            // The rates are read on each arrival, so an endless night's rescaling takes effect
            // from the next wait.
            return EnemyWalk::Wander(MinRate, MaxRate);
        });
}

TimedRoutine BertUpdator::BertAttack() {
    LeveController* night = leveController;
    auto unmaskedOrGone = [night] {
        const EnemyManager* manager = EnemyManager::Instance;
        return !night->IsMaskWear() || !manager || manager->BertPos() != "office";
    };
    if (!unmaskedOrGone()) {
        WaitUntil watching(unmaskedOrGone);
        co_await watching;
    }
    if (night->IsMaskWear()) co_return;  // he left while the mask was on
    // Has to come before `Lose`, since the jumpscare does nothing once the night is over.
    if (EnemyManager::Instance) EnemyManager::Instance->RunBertJumpscares();
    night->Lose();
    EnemyWalk::ReportAttack("Bert");
}

void BertUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    // At 4:16 the clock stands at 256 minutes and r is 2, so the waits run from 12.5 to 20 s.
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
