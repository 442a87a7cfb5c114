/*
 * Puts the six updaters on a night controller and ties the camera monitor's events to the enemies.
 * An updater can start its routine from its own constructor, as New Ronald's does, so the
 * controller must be able to run routines before CreateUpdators is called.
 */
#include "enemies/NightEnemies.h"

#include <memory>
#include <string>

#include "enemies/BertUpdator.h"
#include "enemies/BobController.h"
#include "enemies/EduardUpdator.h"
#include "enemies/EnemyManager.h"
#include "enemies/NewBertUpdator.h"
#include "enemies/NewGarryUpdator.h"
#include "enemies/NewRonaldUpdator.h"
#include "enemies/RonaldUpdator.h"
#include "night/CameraView.h"
#include "night/LeveController.h"

namespace hollowtide::NightEnemies {

void CreateUpdators(LeveController& night) {
    night.ronaldUpdator = std::make_shared<RonaldUpdator>(night);
    night.bertUpdator = std::make_shared<BertUpdator>(night);
    night.newBertUpdator = std::make_shared<NewBertUpdator>(night);
    night.newGarryUpdator = std::make_shared<NewGarryUpdator>(night);
    night.newRonaldUpdator = std::make_shared<NewRonaldUpdator>(night);
    night.eduardUpdator = std::make_shared<EduardUpdator>(night);
}

void WatchMonitor(CameraView& monitor) {
    // Through the running night's instances, so that neither side has to outlive the other.
    monitor.onShowRoom.Subscribe([](const std::string& room) {
        // The instance is looked up at each event, not captured, so an event that comes while
        // there is no manager does nothing.
        if (EnemyManager::Instance) EnemyManager::Instance->ShowEnemies(room);
    });
    monitor.onShock.Subscribe([] {
        if (BobController::Instance) BobController::Instance->backToStartPos();
    });
}

}  // namespace hollowtide::NightEnemies
