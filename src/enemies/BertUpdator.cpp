#include "enemies/BertUpdator.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "night/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "night/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide {

using namespace ht;

BertUpdator::BertUpdator(LeveController& _levelController) : leveController(&_levelController) {
    const int n = Parameters::CurrentNight;
    if (n <= 2) {
        // One move at most, late in the night.
        MinRate = 550;
        MaxRate = 600;
        WaitBeforeAttack = 1000;
        WaitBeforeMove = 350;
    } else if (n == 9) {
        if (!CustonMightmareSettings::BertActive()) return;  // he stays in the storage room all night
        const float L = EnemyTiming::CustomDivisor(CustonMightmareSettings::BertDifficult());
        MinRate = EnemyTiming::Custom(50, L);
        MaxRate = EnemyTiming::Custom(55, L);
        WaitBeforeAttack = EnemyTiming::Custom(10, L);
        WaitBeforeMove = EnemyTiming::Custom(40, L);
    } else {
        const float m = Parameters::DifficultyEnemyParameter();
        MinRate = 25 * m;
        MaxRate = 30 * m;
        WaitBeforeAttack = 10 - static_cast<float>(n) / 3;
        WaitBeforeMove = 40 - static_cast<float>(n);
    }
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
    if (EnemyManager::Instance) EnemyManager::Instance->RunBertJumpscares();
    night->Lose();
    Analytics::Attack("Bert");
}

void BertUpdator::updateEndlessParams() {
    const float r = EnemyTiming::EndlessRoot(*leveController);
    MinRate = 25 / r;
    MaxRate = 40 / r;
}

}  // namespace hollowtide
