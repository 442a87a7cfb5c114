// "CreativeAnimatronicsLab", the lab: the players' creations as a grid (sorted, filtered, paged as the player
// scrolls), the player's lab name, the way to a new creation and back to the menu, and the lab's error panel.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildCreativeAnimatronicsLabScene(ht::Scene& scene);
void RegisterCreativeAnimatronicsLabScene();

}  // namespace hollowtide
