/*
 * Both handlers leave the lab by asking the scene manager to load another scene by name.
 */
#include "lab/LabController.h"

#include "platform/core/SceneManager.h"

namespace hollowtide {

void LabController::OpenCreateAnimatronicScreen() { ht::SceneManager::LoadScene("CreateAnimatronic"); }

void LabController::Close() { ht::SceneManager::LoadScene("StartScene"); }

}  // namespace hollowtide
