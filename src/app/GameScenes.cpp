#include "app/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/StartScene.h"

namespace hollowtide {

void RegisterGame() { ht::SceneManager::Register("StartScene", BuildStartScene); }

}  // namespace hollowtide
