#include "app/GameScenes.h"

#include "automation/GameCommands.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/LabSetup.h"
#include "night/CameraScript.h"
#include "night/EndScreen.h"
#include "night/FlashlightUI.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "progress/Parameters.h"
#include "scenes/CustonNightmareSettingsScene.h"
#include "scenes/GameScene.h"
#include "scenes/GameServicesScene.h"
#include "scenes/InfoScene.h"
#include "scenes/StartScene.h"

namespace hollowtide {

void RegisterGame() {
    RegisterStartScene();
    RegisterInfoScene();
    RegisterCustonNightmareSettingsScene();
    RegisterGameScene();
    RegisterGameCommands();
    RegisterGameServicesScene();
    RegisterLab();
}

void ResetGameState() {
    ht::Engine::ResetSharedState();
    Parameters::CurrentNight = 1;
    GameSceneOptions::enemies = true;
    EndScreen::ForgetPause();
    CameraScript::isActive = true;
    FlashlightUI::maxCharge = 1;
    AnimatronicsCacheManager::ForgetLoadedCache();
}

}  // namespace hollowtide
