#include "app/GameScenes.h"

#include "lab/LabSetup.h"
#include "platform/core/SceneManager.h"
#include "scenes/AutoDefence.h"
#include "scenes/GameScene.h"
#include "scenes/GameServicesScene.h"
#include "scenes/StartScene.h"

namespace hollowtide {

void RegisterGame() {
    ht::SceneManager::Register("StartScene", BuildStartScene);
    RegisterGameScene();
    RegisterGameServicesScene();
    AutoDefence::RegisterCommand();
    RegisterLab();
}

}  // namespace hollowtide
