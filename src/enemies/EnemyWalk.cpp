/*
 * Drives an enemy's walk as one endless coroutine: wait, move through the manager, tell the night
 * controller, then await the stay the updater chose. The enemies differ only in the member
 * pointers and callbacks they pass in.
 */
#include "enemies/EnemyWalk.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyTiming.h"
#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "services/Analytics.h"

namespace hollowtide::EnemyWalk {

ht::TimedRoutine Run(LeveController& night, float waitBeforeMove, Position position, Move move,
                     std::function<void()> rescale, std::function<ht::TimedRoutine(const std::string& room)> stay) {
    co_await ht::WaitForSeconds(waitBeforeMove);
    for (;;) {
        // Rescaling comes before the move so that the stay that follows already uses the new
        // rates.
        if (Parameters::CurrentNight == 8) rescale();
        // Looked up afresh on each pass, because the manager may have gone during the stay.
        EnemyManager* manager = EnemyManager::Instance;
        if (!manager) {
            // A night without its manager has nowhere to walk; try again next frame rather than stop for good.
            co_await ht::NextFrame{};
            continue;
        }
        // Copied, not referenced: the move overwrites the string that `position` returns.
        const std::string previous = (manager->*position)();
        const std::string reached = (manager->*move)();
        night.updatePos(previous, reached);
        auto staying = stay(reached);
        co_await staying;
    }
}

ht::TimedRoutine Wander(float min, float max) { co_await ht::WaitForSeconds(EnemyTiming::RandomWait(min, max)); }

ht::TimedRoutine Linger(float seconds) { co_await ht::WaitForSeconds(seconds); }

ht::TimedRoutine WhileSet(const bool& flag) {
    // The flag is captured by reference so that a change made elsewhere during the wait is seen.
    ht::WaitUntil cleared([&flag] { return !flag; });
    co_await cleared;
}

void ReportAttack(const std::string& enemy) {
    Analytics::Attack(enemy, LeveController::Instance ? LeveController::Instance->Hour() : 0);
}

}  // namespace hollowtide::EnemyWalk
