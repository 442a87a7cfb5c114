// "CreateAnimatronic": the lab's creation screen.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildCreateAnimatronicScene(ht::Scene& scene);
void RegisterCreateAnimatronicScene();

}  // namespace hollowtide
