#include "enemies/BobController.h"

#include <string>

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "enemies/EnemyWalk.h"
#include "progress/CustonMightmareSettings.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hollowtide {

using namespace ht;

void BobController::Awake() { Instance = this; }

void BobController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BobController::Start() {
    const int n = Parameters::CurrentNight;
    // Sitting the night out: he keeps the scene's picture and place, pose 0.
    if (n == 9 && !CustonMightmareSettings::BobActive()) return;
    const float night = static_cast<float>(n);
    // Bob has only the two rates.
    const EnemyTiming::Timing timing = n == 9
        ? EnemyTiming::Custom({25, 30, 0, 0}, CustonMightmareSettings::BobDifficult())
        : EnemyTiming::Story(22 - 0.5f * night, 27 - 0.5f * night, 0, 0);
    MinRate = timing.minRate;
    MaxRate = timing.maxRate;
    // The scene placed him in his first pose; nothing to reload.
    pose_ = 1;
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    StartRoutine(BobUpdator());
}

TimedRoutine BobController::BobUpdator() {
    while (pose_ != 5) {
        co_await WaitForSeconds(EnemyTiming::RandomWait(MinRate, MaxRate));
        nextPose();
        if (Parameters::CurrentNight == 8) updateEndlessParams();
    }
}

void BobController::nextPose() {
    ++pose_;
    if (pose_ == 5) {
        attack();
        GameObject::Destroy(gameObject());
        return;
    }
    updateBobPose();
}

void BobController::updateBobPose() {
    if (pose_ < 1 || pose_ > static_cast<int>(posY.size())) return;
    if (spriteRenderer) {
        if (auto sprite = Assets::LoadSprite("Images/charapters/bob/bob" + std::to_string(pose_)))
            spriteRenderer->sprite = std::move(sprite);
    }
    Vec3 position = gameObject().position();
    position.y = posY[static_cast<size_t>(pose_ - 1)];
    gameObject().SetPosition(position);
}

void BobController::attack() {
    if (EnemyManager::Instance) EnemyManager::Instance->RunBobJumpscares();
    if (LeveController::Instance) LeveController::Instance->Lose();
    EnemyWalk::ReportAttack("Bob");
}

void BobController::backToStartPos() {
    // Bob sitting out a Custom Nightmare has no pose to go back to: the shock leaves his picture alone.
    if (pose_ == 0) return;
    pose_ = 1;
    updateBobPose();
}

void BobController::updateEndlessParams() {
    if (!LeveController::Instance) return;
    const float r = EnemyTiming::EndlessRoot(*LeveController::Instance);
    MinRate = 22 / r;
    MaxRate = 27 / r;
}

}  // namespace hollowtide
