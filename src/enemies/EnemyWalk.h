// The walk every updater shares: the first wait of the night, then for ever one move through the enemy manager,
// reported to the night controller, and the enemy's own stay in the room he reached.
#pragma once

#include <functional>
#include <string>

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class EnemyManager;
class LeveController;

namespace EnemyWalk {

using Position = const std::string& (EnemyManager::*)() const;
using Move = std::string (EnemyManager::*)();

/// `rescale` runs before every move of an Endless Nightmare night; `stay` is what the enemy does in the room he
/// has just entered (a wait, an attack), and the next move follows when it ends.
ht::TimedRoutine Run(LeveController& night, float waitBeforeMove, Position position, Move move,
                     std::function<void()> rescale, std::function<ht::TimedRoutine(const std::string& room)> stay);

/// The ordinary wait after a move: a random time in [min, max].
ht::TimedRoutine Wander(float min, float max);
/// A fixed wait, such as the time an enemy gives the player at a door.
ht::TimedRoutine Linger(float seconds);
/// Waits until someone else clears `flag` (tested once per frame); the flag must outlive the wait.
ht::TimedRoutine WhileSet(const bool& flag);

/// An attack, reported with the running night's clock hour (0 when no night is running).
void ReportAttack(const std::string& enemy);

}  // namespace EnemyWalk
}  // namespace hollowtide
