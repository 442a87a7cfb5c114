#include "app/GameScenes.h"

#include "automation/GameCommands.h"
#include "lab/LabSetup.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameServicesScene.h"
#include "scenes/StartScene.h"

namespace hollowtide {

void RegisterGame() {
    ht::SceneManager::Register("StartScene", BuildStartScene);
    RegisterGameScene();
    RegisterGameCommands();
    RegisterGameServicesScene();
    RegisterLab();
}

}  // namespace hollowtide
