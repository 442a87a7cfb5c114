// The game's scenes, options and driver commands, registered with the engine at start.
#pragma once

namespace hollowtide {

void RegisterGame();

}  // namespace hollowtide
