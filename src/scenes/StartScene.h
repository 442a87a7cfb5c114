// "StartScene", the main menu: the title, the progress, the modes, the new-game panel, the newspaper of the night,
// the settings (language, sound, fullscreen), the rating dialog and the channel buttons.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildStartScene(ht::Scene& scene);
void RegisterStartScene();

}  // namespace hollowtide
