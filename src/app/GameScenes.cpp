#include "app/GameScenes.h"

#include "automation/GameCommands.h"
#include "lab/AinimatronicInfoController.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/LabSetup.h"
#include "lab/UserProfileController.h"
#include "night/CameraScript.h"
#include "night/EndScreen.h"
#include "night/FlashlightUI.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "progress/Parameters.h"
#include "scenes/AnimatronicInfoScene.h"
#include "scenes/CreateAnimatronicScene.h"
#include "scenes/CreativeAnimatronicsLabScene.h"
#include "scenes/CustonNightmareSettingsScene.h"
#include "scenes/GameScene.h"
#include "scenes/GameServicesScene.h"
#include "scenes/InfoScene.h"
#include "scenes/StartScene.h"
#include "scenes/UerProfileScene.h"

namespace hollowtide {

void RegisterGame() {
    RegisterStartScene();
    RegisterInfoScene();
    RegisterCustonNightmareSettingsScene();
    RegisterGameScene();
    RegisterGameCommands();
    RegisterGameServicesScene();
    RegisterLab();
    // The lab's screens.
    RegisterCreativeAnimatronicsLabScene();
    // The lab's creation screen.
    RegisterCreateAnimatronicScene();
    // The lab's info screen and profile, and the links that open them.
    RegisterAnimatronicInfoScene();
    RegisterUerProfileScene();
}

void ResetGameState() {
    ht::Engine::ResetSharedState();
    Parameters::CurrentNight = 1;
    GameSceneOptions::enemies = true;
    EndScreen::ForgetPause();
    CameraScript::isActive = true;
    FlashlightUI::maxCharge = 1;
    AnimatronicsCacheManager::ForgetLoadedCache();
    // The lab's selection lives for the app's life, as a fresh start finds it.
    AinimatronicInfoController::animatronicId = 1;
    UserProfileController::userId = std::string("0");  // assigning the literal trips a false warning of GCC 12 at -O3
}

}  // namespace hollowtide
