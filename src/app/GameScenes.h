// The game's scenes, options and driver commands, registered with the engine at start.
#pragma once

namespace hollowtide {

void RegisterGame();

/// The engine's shared state and the game's own (the night code, the scene options, the pause, the lab's cached
/// list, ...) back to how a fresh start of the program finds them. Every test base and benchmark that runs the
/// game uses it, before and after, so that no hand-kept list forgets a static.
void ResetGameState();

}  // namespace hollowtide
