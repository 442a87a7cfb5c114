// The night scene "Game": the office, its zones, the mask, the clock, the flashlight gauge, the pause and end
// screens, the camera monitor, the enemies with their figures, Bob, the phone and the night's scripted events; the
// newspapers the end screens show.
#pragma once

#include "platform/core/Scene.h"

namespace hollowtide {

/// Whether the next "Game" scene built has its enemies: the driver's `enemies off` clears it for rehearsals of the
/// clock, the lights and the mask, and tests of them.
struct GameSceneOptions {
    static inline bool enemies = true;
};

/// The office of one night, built for `Parameters::CurrentNight`.
void BuildGameScene(ht::Scene& scene);
/// The newspaper prefabs: "Newspapers/1" to "Newspapers/7" before the story nights, "final1", "final3",
/// "gameOver1" and "gameOver2" of the end screens.
void RegisterNewspapers();
/// The scene "Game" and its newspapers.
void RegisterGameScene();

}  // namespace hollowtide
